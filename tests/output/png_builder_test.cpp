// The PNG page builder: colour pages with their masks as alpha, progress, messages
// and cancel requests.
#include <sys/stat.h>
#include <unistd.h>

#include "creator/output/argb_pixel.h"
#include "creator/output/png_builder.h"
#include "tests/output/output_fixture.h"

namespace {

// The fixed end of the missing-mask warning. Tests compare only its start and this tail, because
// the middle names the expected mask path.
const char* const kMissingMaskWarning =
    "\nProgram will simply covert 24bit colormap to 32bit PNG"
    "\nThis message will not be shown for rest of files, but will convert if alphamap present!";

class PngBuilder : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    // The window starts shown, so each test can tell whether a build hid it on completion or left
    // it shown after a stop.
    ShowGadget(w.win_builder);  // as the render flow leaves it
  }
  // Runs the builder on the page folder into a destination answered in the
  // folder requester.
  void Build(const std::string& destination) {
    QueueDialogAnswer(destination);
    BuildPngPages(w, Pages(), "");
  }
  // Expects pixels made from TestColour, with alpha 255 minus the mask red, so red 0 is opaque,
  // 100 gives 155 and 255 is clear. Without a mask, alpha is 255. The image must not be
  // interlaced.
  void ExpectPageAsCombined(const std::string& png, int width, int height, bool with_mask) {
    DecodedPng out = DecodePng(png);
    ASSERT_TRUE(out.ok) << png;
    ASSERT_EQ(out.width, width);
    ASSERT_EQ(out.height, height);
    EXPECT_EQ(out.interlace, 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        uint32_t alpha = with_mask ? 255u - TestMaskRed(x, y) : 255u;
        ASSERT_EQ(out.Pixel(x, y), (alpha << 24) | TestColour(x, y)) << png << " at " << x << "," << y;
      }
  }
};

TEST(PixelHelpers, PackAndTakeApart) {
  // Bytes go from the top down as alpha, red, green, blue.
  uint32_t p = PackARGB(0x12, 0x34, 0x56, 0x78);
  EXPECT_EQ(p, 0x12345678u);
  EXPECT_EQ(ARGBRed(p), 0x34u);
  EXPECT_EQ(ARGBGreen(p), 0x56u);
  EXPECT_EQ(ARGBBlue(p), 0x78u);
  EXPECT_EQ(PackARGB(255, 255, 255, 255), 0xFFFFFFFFu);
}

TEST_F(PngBuilder, ThreePagesWithMasksBecomePngsWithAlphaFromTheMaskRed) {
  // Both layouts a renderer may write, bottom-up 24-bit and top-down 32-bit.
  PutPage("a.bmp", Bmp24(5, 4, TestColour));
  PutPage("a_TMSK.bmp", MaskBmp(5, 4, TestMaskRed));
  PutPage("b.bmp", Bmp32TopDown(3, 6, TestColour));
  PutPage("b_TMSK.bmp", MaskBmp(3, 6, TestMaskRed));
  PutPage("c.bmp", Bmp24(1, 1, TestColour));
  PutPage("c_TMSK.bmp", MaskBmp(1, 1, TestMaskRed));
  // Captures contents and modification times, so the builder must read the page folder without
  // rewriting anything in it.
  auto before = StateOf(Pages());
  const std::string out = MakeDestination();
  Build(out);

  ExpectPageAsCombined(out + "/a.png", 5, 4, true);
  ExpectPageAsCombined(out + "/b.png", 3, 6, true);
  ExpectPageAsCombined(out + "/c.png", 1, 1, true);
  // Masks yield no file of their own: three pages give exactly three PNGs.
  EXPECT_EQ(Snapshot(out).size(), 3u);
  EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Sequence Complete 3 Pages"});
  EXPECT_FALSE(Asked("Notify")[0].serious);
  EXPECT_DOUBLE_EQ(ProgBarValue(w.bar_total), 1.0);  // 6 steps of 6 entries
  EXPECT_DOUBLE_EQ(ProgBarValue(w.bar_page), 1.0);
  // Only the start is compared, as "Saving " plus the destination; the rest of the label is not
  // checked.
  EXPECT_EQ(GadgetText(w.lbl_builder).substr(0, 7 + out.size()), "Saving " + out);
  EXPECT_TRUE(GadgetHidden(w.win_builder));
  // The chosen destination is remembered for the next folder requester.
  EXPECT_EQ(w.dir_output, out);
  EXPECT_EQ(StateOf(Pages()), before);
}

TEST_F(PngBuilder, AsksForBothFoldersWhenGivenNone) {
  PutPage("a.bmp", Bmp24(2, 2, TestColour));
  PutPage("a_TMSK.bmp", MaskBmp(2, 2, TestMaskRed));
  w.dir_output = "/start/here";
  const std::string out = MakeDestination();
  // Answers are taken in order: the page folder first, then the destination.
  QueueDialogAnswer(Pages());
  QueueDialogAnswer(out);
  BuildPngPages(w, "", "");
  std::vector<DialogRecord> asked = Asked("RequestDir");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].text, "Choose a location containing 'xxxxx.bmp' and 'xxxxx_TMSK.bmp'(optional) files");
  // The page-folder requester starts in renderer/bmp_temp under the program folder, while the
  // destination requester starts at the remembered dir_output.
  EXPECT_EQ(asked[0].detail, folder / "renderer/bmp_temp");
  EXPECT_EQ(asked[1].text, "Choose a location to export files");
  EXPECT_EQ(asked[1].detail, "/start/here");
  EXPECT_TRUE(folder.Exists("out/a.png"));
}

TEST_F(PngBuilder, CancelledDestinationBuildsNothingAndEmptiesTheOutputFolderMemory) {
  PutPage("a.bmp", Bmp24(2, 2, TestColour));
  SetGadgetText(w.lbl_builder, "left by the last run");
  // An empty answer stands for a cancelled folder requester.
  Build("");
  EXPECT_EQ(w.dir_output, "");
  EXPECT_EQ(Asked("Notify").size(), 0u);
  EXPECT_FALSE(GadgetHidden(w.win_builder));
  EXPECT_EQ(GadgetText(w.lbl_builder), "left by the last run");
}

TEST_F(PngBuilder, MissingMaskWarnsOncePerRunAndMakesThePageOpaque) {
  PutPage("a.bmp", Bmp24(3, 2, TestColour));
  PutPage("b.bmp", Bmp24(3, 2, TestColour));
  PutPage("c.bmp", Bmp24(3, 2, TestColour));
  PutPage("c_TMSK.bmp", MaskBmp(3, 2, TestMaskRed));
  const std::string out = MakeDestination();
  // Two runs show that the warning is given once per run and comes back on the next one. In each
  // run, pages a and b both lack a mask, yet only one warning appears before the completion
  // notice.
  for (int run = 0; run < 2; ++run) {
    ClearDialogLog();
    Build(out);
    std::vector<DialogRecord> notes = Asked("Notify");
    ASSERT_EQ(notes.size(), 2u) << "run " << run;
    EXPECT_TRUE(notes[0].serious);
    // 40 is the length of "Warning - missing alpha mask, expecting ".
    EXPECT_EQ(notes[0].text.substr(0, 40), "Warning - missing alpha mask, expecting ");
    const std::string expected_tail = std::string(kMissingMaskWarning);
    EXPECT_EQ(notes[0].text.substr(notes[0].text.size() - expected_tail.size()), expected_tail);
    EXPECT_EQ(notes[1].text, "Sequence Complete 3 Pages");
  }
  ExpectPageAsCombined(out + "/a.png", 3, 2, false);
  ExpectPageAsCombined(out + "/b.png", 3, 2, false);
  ExpectPageAsCombined(out + "/c.png", 3, 2, true);
  EXPECT_DOUBLE_EQ(ProgBarValue(w.bar_total), 1.0);  // 6 steps for 4 entries: full
}

TEST_F(PngBuilder, TotalBarCountsMasksWithoutPageAsEntries) {
  PutPage("a.bmp", Bmp24(2, 2, TestColour));
  PutPage("a_TMSK.bmp", MaskBmp(2, 2, TestMaskRed));
  PutPage("orphan_TMSK.bmp", MaskBmp(2, 2, TestMaskRed));
  PutPage("readme.txt", "not a page");
  Build(MakeDestination());
  // The three entries are a.bmp, a_TMSK.bmp and orphan_TMSK.bmp; readme.txt holds no "bmp". Each
  // built page advances two steps, and the orphan mask is counted but never stepped, so the bar
  // reads 2/3.
  EXPECT_DOUBLE_EQ(ProgBarValue(w.bar_total), 2.0 / 3.0);
  EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Sequence Complete 1 Pages"});
}

// A mismatched mask stops the build outright: there is no completion notice, the window stays
// shown and nothing is written.
TEST_F(PngBuilder, MaskOfAnotherSizeStopsTheBuildWithTheWindowLeftShown) {
  PutPage("a.bmp", Bmp24(4, 4, TestColour));
  PutPage("a_TMSK.bmp", MaskBmp(4, 3, TestMaskRed));
  const std::string out = MakeDestination();
  Build(out);
  std::vector<DialogRecord> notes = Asked("Notify");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].text, "sizemissmatch for a.bmp and its mask");
  EXPECT_TRUE(notes[0].serious);
  EXPECT_FALSE(GadgetHidden(w.win_builder));
  EXPECT_TRUE(Snapshot(out).empty());
}

TEST_F(PngBuilder, EntriesWithoutLoadableColourPage) {
  struct Case {
    const char* what;
    const char* entry;     // written into the page folder
    std::string bytes;     // "<dir>" for a folder
    const char* colour;    // the colour page path the message names
  };
  // Cut to 30 bytes, which ends inside the header.
  std::string header_only = Bmp24(4, 4, TestColour).substr(0, 30);
  std::string big = Bmp24(64, 64, TestColour);
  // Half of a 64x64 page, so the header promises rows that are not there.
  std::string rows_cut = big.substr(0, big.size() / 2);
  std::string wrong_header = Bmp24(4, 4, TestColour);
  // Breaks the first byte of the BMP signature.
  wrong_header[0] = 'X';
  std::string absurd = Bmp24(2, 2, TestColour);
  for (int i : {18, 22}) {  // width and height 100000
    absurd[i] = char(0xA0), absurd[i + 1] = char(0x86), absurd[i + 2] = 1, absurd[i + 3] = 0;
  }
  // notes.bmp.txt counts as a page entry because its name holds "bmp". The message names
  // notes.bmp.bmp, which does not exist.
  const Case cases[] = {
      {"no colour page beside the entry", "notes.bmp.txt", "x", "notes.bmp.bmp"},
      {"truncated header", "p.bmp", header_only, "p.bmp"},
      {"pixel rows cut off", "p.bmp", rows_cut, "p.bmp"},
      {"wrong header", "p.bmp", wrong_header, "p.bmp"},
      {"absurd size", "p.bmp", absurd, "p.bmp"},
      {"empty file", "p.bmp", "", "p.bmp"},
      {"folder named like a page", "p.bmp", "<dir>", "p.bmp"},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case keeps entries from mixing. The destination is passed directly,
    // so no requester is queued.
    TempFolder pages;
    if (c.bytes == "<dir>")
      pages.MakeDir(c.entry);
    else
      pages.Write(c.entry, c.bytes);
    auto before = StateOf(pages.path());
    const std::string out = MakeDestination(std::string("out_") + std::to_string(&c - cases));
    ShowGadget(w.win_builder);
    ClearDialogLog();
    BuildPngPages(w, pages.path(), out);
    std::vector<DialogRecord> notes = Asked("Notify");
    ASSERT_EQ(notes.size(), 1u) << c.what;
    EXPECT_EQ(notes[0].text, "Error - missing input files from " + pages.path() + "/" + c.colour) << c.what;
    EXPECT_TRUE(notes[0].serious) << c.what;
    // This error still ends like a finished build, with "Complete." and the window hidden, unlike
    // the size mismatch.
    EXPECT_EQ(GadgetText(w.lbl_builder), "Complete.") << c.what;
    EXPECT_TRUE(GadgetHidden(w.win_builder)) << c.what;
    EXPECT_TRUE(Snapshot(out).empty()) << c.what;
    // The bad entry is neither deleted nor rewritten.
    EXPECT_EQ(StateOf(pages.path()), before) << c.what;
  }
}

TEST_F(PngBuilder, BrokenMaskCountsAsMissing) {
  PutPage("a.bmp", Bmp24(3, 3, TestColour));
  std::string mask = MaskBmp(3, 3, TestMaskRed);
  // The last 10 bytes are cut off the mask. The page then gets the missing-mask warning and is
  // built opaque.
  PutPage("a_TMSK.bmp", mask.substr(0, mask.size() - 10));
  const std::string out = MakeDestination();
  Build(out);
  std::vector<std::string> notes = Texts("Notify");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].substr(0, 40 + Pages().size()), "Warning - missing alpha mask, expecting " + Pages());
  EXPECT_EQ(notes[1], "Sequence Complete 1 Pages");
  ExpectPageAsCombined(out + "/a.png", 3, 3, false);
}

TEST_F(PngBuilder, UnreadableColourPageCountsAsMissing) {
  // Root ignores the missing read bit, so the case cannot arise.
  if (geteuid() == 0) GTEST_SKIP() << "root reads files without read permission";
  PutPage("p.bmp", Bmp24(2, 2, TestColour));
  chmod((Pages() + "/p.bmp").c_str(), 0);
  Build(MakeDestination());
  EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Error - missing input files from " + Pages() + "/p.bmp"});
}

TEST_F(PngBuilder, UnsavablePageIsReportedAndStillCounted) {
  PutPage("a.bmp", Bmp24(2, 2, TestColour));
  // A completed build hides the window, so it is shown again before each way of blocking.
  for (Blocked how : kBlockedWays) {
    ClearDialogLog();
    ShowGadget(w.win_builder);
    const std::string out = MakeBlockedDestination(how, "a.png");
    SCOPED_TRACE(out);
    Build(out);
    std::vector<DialogRecord> notes = Asked("Notify");
    ASSERT_EQ(notes.size(), 3u);  // missing mask, could not save, closing notice
    EXPECT_EQ(notes[1].text, "Could not save  " + out + "/a.png there was a problem!");
    EXPECT_TRUE(notes[1].serious);
    EXPECT_EQ(notes[2].text, "Sequence Complete 1 Pages");
  }
}

TEST_F(PngBuilder, MissingDestinationReportsEveryPage) {
  PutPage("a.bmp", Bmp24(2, 2, TestColour));
  PutPage("a_TMSK.bmp", MaskBmp(2, 2, TestMaskRed));
  // The builder does not create the folder: each page is reported and nothing appears under "no".
  const std::string out = folder / "no/such/folder";
  Build(out);
  EXPECT_EQ(Texts("Notify"), (std::vector<std::string>{"Could not save  " + out + "/a.png there was a problem!",
                                                       "Sequence Complete 1 Pages"}));
  EXPECT_FALSE(folder.Exists("no"));
}

// A save that fails part-way (a full disk) is reported, although an earlier page of
// that name is still there, whole and writable: it is not replaced by a cut-off one.
TEST_F(PngBuilder, SaveThatFailsPartWayIsReportedAndReplacesNothing) {
  // Neighbouring pixels differ widely, so the compressed page is far larger than the 200 bytes the
  // disk takes.
  PutPage("a.bmp", Bmp24(64, 64, [](int x, int y) { return uint32_t(x * 7919 + y * 104729) * 2654435761u >> 8; }));
  PutPage("a_TMSK.bmp", MaskBmp(64, 64, TestMaskRed));
  const std::string out = MakeDestination();
  folder.Write("out/a.png", "earlier page");
  BuildOnFullDisk(BuildPngPages, out, 200);
  // The earlier file keeps its bytes rather than being cut down to a partial PNG.
  EXPECT_EQ(Snapshot(out), (std::map<std::string, std::string>{{"a.png", "earlier page"}}));
  EXPECT_EQ(Texts("Notify"), (std::vector<std::string>{"Could not save  " + out + "/a.png there was a problem!",
                                                       "Sequence Complete 1 Pages"}));
}

// Entry names are bytes: a backslash is part of the name (not a folder separator),
// and a name that is no UTF-8 loads under that same name.
TEST_F(PngBuilder, PageNamesAreBytes) {
  PutPageWithMask("a\\b", 17, 9);
  PutPageWithMask("b", 1, 1);
  PutPageWithMask("lat\xe9", 3, 2);
  SetGadgetText(w.txt_prefix, "P");
  const std::string out = MakeDestination();
  Build(out);
  EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Sequence Complete 3 Pages"});
  // The prefix "P" goes in front, and the backslash stays inside the file name.
  ExpectPageAsCombined(out + "/Pa\\b.png", 17, 9, true);
  ExpectPageAsCombined(out + "/Pb.png", 1, 1, true);
  ExpectPageAsCombined(out + "/Plat\xe9.png", 3, 2, true);
}

TEST_F(PngBuilder, ExistingOutputIsReplaced) {
  PutPage("a.bmp", Bmp24(2, 2, TestColour));
  PutPage("a_TMSK.bmp", MaskBmp(2, 2, TestMaskRed));
  const std::string out = MakeDestination();
  // The old file is far larger than the new page, so the page only decodes if the file was
  // rewritten from its start and cut to the new length.
  folder.Write("out/a.png", std::string(100000, 'x'));
  Build(out);
  ExpectPageAsCombined(out + "/a.png", 2, 2, true);
  EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Sequence Complete 1 Pages"});
}

TEST_F(PngBuilder, PrefixGoesInFrontOfEveryName) {
  PutPage("a.bmp", Bmp24(2, 2, TestColour));
  PutPage("a_TMSK.bmp", MaskBmp(2, 2, TestMaskRed));
  SetGadgetText(w.txt_prefix, "spr_");
  const std::string out = MakeDestination();
  Build(out);
  EXPECT_TRUE(folder.Exists("out/spr_a.png"));
  EXPECT_EQ(Snapshot(out).size(), 1u);
}

TEST_F(PngBuilder, PrefixWithAFolderIsRefusedBeforeAnythingIsWritten) {
  PutPage("a.bmp", Bmp24(2, 2, TestColour));
  PutPage("a_TMSK.bmp", MaskBmp(2, 2, TestMaskRed));
  PutPage("b.bmp", Bmp24(2, 2, TestColour));
  PutPage("b_TMSK.bmp", MaskBmp(2, 2, TestMaskRed));
  SetGadgetText(w.txt_prefix, "../");
  // With the destination at out/inner, a "../" prefix would write into out. The snapshot shows
  // that out holds only inner.
  const std::string out = MakeDestination("out/inner");
  Build(out);
  std::vector<DialogRecord> notes = Asked("Notify");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].text, "Error - the filename prefix may not contain a folder: ../");
  EXPECT_TRUE(notes[0].serious);
  // The prefix is refused before any page, so the count is 0 and the build still ends normally.
  EXPECT_EQ(notes[1].text, "Sequence Complete 0 Pages");
  EXPECT_TRUE(GadgetHidden(w.win_builder));
  EXPECT_EQ(Snapshot(folder / "out"), (std::map<std::string, std::string>{{"inner", "<dir>"}}));
}

TEST_F(PngBuilder, CompressionLevelIsReadFromTheFieldAndClamped) {
  PutPage("a.bmp", Bmp24(16, 16, TestColour));
  PutPage("a_TMSK.bmp", MaskBmp(16, 16, TestMaskRed));
  // zlib's header tells the level apart in four bands: 0-1, 2-5, 6, 7-9.
  const std::pair<const char*, int> cases[] = {{"5", 1}, {" 9 best", 3}, {"12", 3}, {"-3", 0}, {"abc", 0}, {"6", 2}};
  for (const auto& [text, band] : cases) {
    SetGadgetText(w.txt_png_level, text);
    // Band and text in the folder name keep every case's destination apart.
    const std::string out = MakeDestination(std::string("out_") + std::to_string(band) + text);
    Build(out);
    DecodedPng png = DecodePng(out + "/a.png");
    EXPECT_TRUE(png.ok) << text;
    EXPECT_EQ(png.zlib_level_hint, band) << text;
  }
  ClearDialogLog();
}

TEST_F(PngBuilder, PageOneRowHighShowsThePageBarFull) {
  PutPage("a.bmp", Bmp24(7, 1, TestColour));
  PutPage("a_TMSK.bmp", MaskBmp(7, 1, TestMaskRed));
  // The bar is set to 0.3 beforehand, so the test sees the builder fill it for a single row
  // instead of leaving the old value.
  UpdateProgBar(w.bar_page, 0.3);
  const std::string out = MakeDestination();
  Build(out);
  EXPECT_DOUBLE_EQ(ProgBarValue(w.bar_page), 1.0);
  ExpectPageAsCombined(out + "/a.png", 7, 1, true);
}

TEST_F(PngBuilder, EmptyOrMissingSourceEndsWithNoPages) {
  const std::string out = MakeDestination();
  // An empty page folder and a missing one both end with zero pages and the window hidden.
  for (const std::string& source : {Pages(), folder / "missing"}) {
    ClearDialogLog();
    ShowGadget(w.win_builder);
    BuildPngPages(w, source, out);
    EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Sequence Complete 0 Pages"}) << source;
    EXPECT_TRUE(GadgetHidden(w.win_builder));
  }
}

// Cancel requests given before the build wait in the queue; the first check finds
// them, before anything is written.
TEST_F(PngBuilder, EveryKindOfCancelRequestStopsTheBuild) {
  struct Case {
    const char* what;
    void (*request)(Wizard&);
  };
  const Case cases[] = {
      {"Cancel button", [](Wizard& w) { ClickGadget(w.btn_builder_cancel); }},
      {"Escape in the progress window", [](Wizard& w) { ReleaseKey(w.win_builder, KEY_ESCAPE); }},
      {"Escape in the main window", [](Wizard& w) { ReleaseKey(w.win_main, KEY_ESCAPE); }},
      {"close box of the main window", [](Wizard& w) { CloseWindowBox(w.win_main); }},
      {"close box of the progress window", [](Wizard& w) { CloseWindowBox(w.win_builder); }},
  };
  PutPage("a.bmp", Bmp24(2, 2, TestColour));
  PutPage("a_TMSK.bmp", MaskBmp(2, 2, TestMaskRed));
  for (const Case& c : cases) {
    const std::string out = MakeDestination(std::string("out_") + std::to_string(&c - cases));
    ShowGadget(w.win_builder);
    ClearDialogLog();
    // Clears earlier events, so the queue holds only this case's click and request.
    FlushEvents();
    ClickGadget(w.btn_render);  // a wizard action given meanwhile is dropped
    c.request(w);
    Build(out);
    EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Sequence Complete 0 Pages"}) << c.what;
    EXPECT_TRUE(Snapshot(out).empty()) << c.what;
    EXPECT_TRUE(GadgetHidden(w.win_builder)) << c.what;
    // The request was used up: nothing of it reaches the wizard afterwards, so a
    // closed main window does not end the program.
    for (int id = PollEvent(); id != 0; id = PollEvent()) {
      EXPECT_NE(id, EVENT_WINDOWCLOSE) << c.what;
      EXPECT_NE(id, EVENT_GADGETACTION) << c.what;
    }
  }
}

TEST_F(PngBuilder, OtherEventsAreDroppedAndTheBuildGoesOn) {
  PutPage("a.bmp", Bmp24(2, 2, TestColour));
  PutPage("a_TMSK.bmp", MaskBmp(2, 2, TestMaskRed));
  // A click and a key are queued before the build. The build drops them and goes on to write the
  // page.
  ClickGadget(w.btn_render);
  ReleaseKey(w.win_main, 'A');
  const std::string out = MakeDestination();
  Build(out);
  EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Sequence Complete 1 Pages"});
  EXPECT_TRUE(folder.Exists("out/a.png"));
  for (int id = PollEvent(); id != 0; id = PollEvent()) EXPECT_NE(id, EVENT_GADGETACTION);
}

}  // namespace
