// The BMP page export and its buffered copy.
#include <gtest/gtest.h>

#include "creator/output/bmp_export.h"
#include "tests/output/output_fixture.h"

namespace {

class BmpExport : public OutputTest {
 protected:
  // Each test begins with the builder window shown and the BMP option chosen over PNG.
  void SetUp() override {
    OutputTest::SetUp();
    ShowGadget(w.win_builder);
    SetButtonState(w.opt_png, 0);
    SetButtonState(w.opt_bmp, 1);
  }
  // The destination is queued as the answer to the folder requester that ExportBmpPages asks. An
  // empty string acts as a cancel.
  void Export(const std::string& destination) {
    QueueDialogAnswer(destination);
    ExportBmpPages(w, Pages(), "");
  }
  // The two pages differ in size and layout: a 3 by 2 24-bit file and a 2 by 5 32-bit top-down
  // one. Each has a mask with the _TMSK suffix.
  void PutTwoPagesWithMasks() {
    PutPage("a.bmp", Bmp24(3, 2, TestColour));
    PutPage("a_TMSK.bmp", MaskBmp(3, 2, TestMaskRed));
    PutPage("b.bmp", Bmp32TopDown(2, 5, TestColour));
    PutPage("b_TMSK.bmp", MaskBmp(2, 5, TestMaskRed));
  }
};

TEST_F(BmpExport, CopiesPagesAndMasksByteForByteUnderThePrefix) {
  PutTwoPagesWithMasks();
  SetButtonState(w.chk_separate_mask, 1);
  SetGadgetText(w.txt_prefix, "x_");
  auto before = Snapshot(Pages());
  auto page_folder = StateOf(Pages());
  const std::string out = MakeDestination();
  Export(out);
  // Every output is a byte copy of its page under "x_" + name. The Notify count is 2, which counts
  // pages, not the four files written.
  EXPECT_EQ(Snapshot(out), (std::map<std::string, std::string>{{"x_a.bmp", before["a.bmp"]},
                                                               {"x_a_TMSK.bmp", before["a_TMSK.bmp"]},
                                                               {"x_b.bmp", before["b.bmp"]},
                                                               {"x_b_TMSK.bmp", before["b_TMSK.bmp"]}}));
  EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Sequence Complete 2 Pages"});
  EXPECT_EQ(GadgetText(w.win_builder), "Creating BMP files......");
  // Both bars end full, and the label keeps the last step, the mask copy. The window is hidden
  // after the final report.
  EXPECT_DOUBLE_EQ(ProgBarValue(w.bar_total), 1.0);
  EXPECT_DOUBLE_EQ(ProgBarValue(w.bar_page), 1.0);
  EXPECT_EQ(GadgetText(w.lbl_builder), "Copying Alphamap......");
  EXPECT_TRUE(GadgetHidden(w.win_builder));
  // StateOf adds modification times, so the page folder must not have been written to at all, not
  // merely keep the same bytes.
  EXPECT_EQ(StateOf(Pages()), page_folder);
  EXPECT_EQ(w.dir_output, out);
}

TEST_F(BmpExport, WithoutTheMaskBoxOnlyColourPagesAreCopied) {
  PutTwoPagesWithMasks();
  SetButtonState(w.chk_separate_mask, 0);
  const std::string out = MakeDestination();
  Export(out);
  auto copied = Snapshot(out);
  EXPECT_EQ(copied.size(), 2u);
  EXPECT_TRUE(copied.count("a.bmp") && copied.count("b.bmp"));
  // Four entries in the page folder and two colour pages give 2 / 4 = 0.5 on the total bar.
  EXPECT_DOUBLE_EQ(ProgBarValue(w.bar_total), 0.5);  // one step a page, two entries a page
  EXPECT_EQ(GadgetText(w.lbl_builder), "Copying Colormap......");
}

// With the mask box on and no a_TMSK.bmp, the page is still counted, and no problem is shown.
TEST_F(BmpExport, MissingMaskIsNeitherCopiedNorReported) {
  PutPage("a.bmp", Bmp24(3, 2, TestColour));
  SetButtonState(w.chk_separate_mask, 1);
  const std::string out = MakeDestination();
  Export(out);
  EXPECT_EQ(Snapshot(out).size(), 1u);
  EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Sequence Complete 1 Pages"});
}

TEST_F(BmpExport, PageWithoutColourFileIsReportedCountedAndTheExportGoesOn) {
  PutPage("a.bmp", Bmp24(3, 2, TestColour));
  PutPage("notes.bmp.txt", "notes");
  PutPage("UPPER.BMP", Bmp24(3, 2, TestColour));  // its colour path ends in ".bmp": no such file here
  const std::string out = MakeDestination();
  Export(out);
  // The expected text must match exactly, including the two blanks where no name stands between
  // "save" and "to".
  const std::string problem = "Could not save  to " + out + " there was a problem!";
  std::vector<DialogRecord> notes = Asked("Notify");
  // Each of the three entries counts as a page. Two of them are reported, the first as serious,
  // and only a.bmp is copied.
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].text, problem);
  EXPECT_TRUE(notes[0].serious);
  EXPECT_EQ(notes[1].text, problem);
  EXPECT_EQ(notes[2].text, "Sequence Complete 3 Pages");
  EXPECT_EQ(Snapshot(out).size(), 1u);
}

TEST_F(BmpExport, ExistingCopiesAreOverwritten) {
  PutPage("a.bmp", Bmp24(3, 2, TestColour));
  const std::string out = MakeDestination();
  // The 5000-byte target is longer than the page, so the check also shows it was cut to the page's
  // length.
  folder.Write("out/a.bmp", std::string(5000, 'z'));
  Export(out);
  EXPECT_EQ(folder.Read("out/a.bmp"), folder.Read("renderer/bmp_temp/a.bmp"));
}

TEST_F(BmpExport, UnwritableCopyIsReportedAndLeftAsItWas) {
  PutPage("a.bmp", Bmp24(3, 2, TestColour));
  // Each blocked way puts something at out/a.bmp that cannot be replaced. The expected notes show
  // a problem report followed by the usual count, and the snapshot shows the blocker unchanged.
  for (Blocked how : kBlockedWays) {
    ClearDialogLog();
    ShowGadget(w.win_builder);
    const std::string out = MakeBlockedDestination(how, "a.bmp");
    SCOPED_TRACE(out);
    auto before = Snapshot(out);
    Export(out);
    EXPECT_EQ(Texts("Notify"), (std::vector<std::string>{"Could not save  to " + out + " there was a problem!",
                                                         "Sequence Complete 1 Pages"}));
    EXPECT_EQ(Snapshot(out), before);
  }
}

// Copies into the page folder under a prefix would replace pages not yet copied
// (prefix "x" turns a.bmp into xa.bmp), so that folder is refused however it is
// spelt, and the export ends as with a cancelled requester.
TEST_F(BmpExport, ExportIntoThePageFolderItselfIsRefused) {
  PutPage("a.bmp", Bmp24(3, 2, TestColour));
  PutPage("a_TMSK.bmp", MaskBmp(3, 2, TestMaskRed));
  PutPage("xa.bmp", Bmp24(5, 5, TestColour));
  SetButtonState(w.chk_separate_mask, 1);
  SetGadgetText(w.win_builder, "Vexlarin Output Builder");
  // A symbolic link to the page folder is one of the spellings that must be recognised as the same
  // folder.
  ASSERT_EQ(symlink(Pages().c_str(), (folder / "pages_link").c_str()), 0);
  for (const char* prefix : {"x", ""}) {
    SetGadgetText(w.txt_prefix, prefix);
    // These four spellings of one folder are the plain path, a trailing slash, a "./" inside the
    // path and the link. All of them must be refused with both prefixes.
    for (const std::string& spelling : {Pages(), Pages() + "/", folder / "renderer/./bmp_temp", folder / "pages_link"}) {
      SCOPED_TRACE(std::string(prefix) + " into " + spelling);
      ClearDialogLog();
      auto before = StateOf(Pages());
      Export(spelling);
      EXPECT_EQ(StateOf(Pages()), before);
      ASSERT_EQ(Texts("Notify"), std::vector<std::string>{"Error - choose an output folder other than " + Pages()});
      EXPECT_TRUE(Asked("Notify")[0].serious);
      // The title is unchanged and the window still shown, as with a cancelled requester.
      EXPECT_EQ(GadgetText(w.win_builder), "Vexlarin Output Builder");
      EXPECT_FALSE(GadgetHidden(w.win_builder));
    }
  }
}

// A copy cut short (a full disk) never takes the place of an earlier copy, and is
// reported although that earlier copy is still there and writable.
TEST_F(BmpExport, CopyCutShortIsReportedAndTheEarlierCopyStays) {
  // This page is larger than the others in this file, so that its copy runs into the limit passed
  // to BuildOnFullDisk.
  PutPage("a.bmp", Bmp24(64, 64, TestColour));
  const std::string out = MakeDestination();
  folder.Write("out/a.bmp", "earlier copy");
  BuildOnFullDisk(ExportBmpPages, out, 2000);
  EXPECT_EQ(Texts("Notify"), (std::vector<std::string>{"Could not save  to " + out + " there was a problem!",
                                                       "Sequence Complete 1 Pages"}));
  EXPECT_EQ(Snapshot(out), (std::map<std::string, std::string>{{"a.bmp", "earlier copy"}}));
}

// Entry names are bytes: a backslash is part of the name, and a name that is no
// UTF-8 is copied under that same name.
TEST_F(BmpExport, PageNamesAreBytes) {
  PutPage("a\\b.bmp", Bmp24(17, 9, TestColour));
  PutPage("b.bmp", Bmp24(1, 1, TestColour));
  PutPage("lat\xe9.bmp", Bmp24(2, 2, TestColour));
  SetGadgetText(w.txt_prefix, "P");
  const std::string out = MakeDestination();
  Export(out);
  // Each copied name is "P" followed by the page's exact bytes, the backslash and the byte 0xE9
  // included.
  EXPECT_EQ(Snapshot(out), (std::map<std::string, std::string>{{"Pa\\b.bmp", folder.Read("renderer/bmp_temp/a\\b.bmp")},
                                                               {"Pb.bmp", folder.Read("renderer/bmp_temp/b.bmp")},
                                                               {"Plat\xe9.bmp", folder.Read("renderer/bmp_temp/lat\xe9.bmp")}}));
  EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Sequence Complete 3 Pages"});
}

TEST_F(BmpExport, PrefixWithAFolderIsRefused) {
  PutTwoPagesWithMasks();
  SetGadgetText(w.txt_prefix, "sub/");
  const std::string out = MakeDestination();
  folder.MakeDir("out/sub");
  Export(out);
  // The prefix is refused once, and no page is counted. The out/sub folder made beforehand stays
  // empty.
  EXPECT_EQ(Texts("Notify"), (std::vector<std::string>{"Error - the filename prefix may not contain a folder: sub/",
                                                       "Sequence Complete 0 Pages"}));
  EXPECT_EQ(Snapshot(out), (std::map<std::string, std::string>{{"sub", "<dir>"}}));
  EXPECT_TRUE(GadgetHidden(w.win_builder));
}

TEST_F(BmpExport, CancelBeforeTheFirstCopyCheckCountsNothing) {
  PutTwoPagesWithMasks();
  // The cancel is already pending when the export starts. The expectations show it is acted on
  // after the first colour copy, before that page is counted.
  ClickGadget(w.btn_builder_cancel);
  const std::string out = MakeDestination();
  Export(out);
  EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Sequence Complete 0 Pages"});
  EXPECT_EQ(Snapshot(out).size(), 1u);  // the colour copy of the first page, no mask
  EXPECT_TRUE(GadgetHidden(w.win_builder));
}

TEST_F(BmpExport, CancelledDestinationReturnsAtOnce) {
  PutPage("a.bmp", Bmp24(3, 2, TestColour));
  SetGadgetText(w.win_builder, "Vexlarin Output Builder");
  // An empty answer leaves dir_output empty, shows no notes and does not touch the window's title
  // or visibility.
  Export("");
  EXPECT_EQ(w.dir_output, "");
  EXPECT_EQ(Asked("Notify").size(), 0u);
  EXPECT_EQ(GadgetText(w.win_builder), "Vexlarin Output Builder");
  EXPECT_FALSE(GadgetHidden(w.win_builder));
}

TEST(CopyFileBuffered, RefusesWhatItCannotCopy) {
  TempFolder t;
  t.Write("src.bin", "source bytes");
  t.Write("existing.bin", "old bytes");
  t.MakeDir("folder");
  struct Case {
    const char* what;
    std::string source, target;
    int overwrite;
  };
  const Case cases[] = {
      {"source is a folder", t / "folder", t / "new1.bin", 1},
      {"source missing", t / "missing.bin", t / "new2.bin", 1},
      {"existing target without overwrite", t / "src.bin", t / "existing.bin", 0},
      {"target is a folder", t / "src.bin", t / "folder", 1},
      {"target's folder missing", t / "src.bin", t / "no/new3.bin", 1},
      {"target is the source", t / "src.bin", t / "./src.bin", 1},
  };
  // A return of 0 means refused. Every case must be refused with a 4096 block.
  for (const Case& c : cases) EXPECT_EQ(CopyFileBuffered(c.source, c.target, c.overwrite, 4096), 0) << c.what;
  EXPECT_EQ(t.Read("existing.bin"), "old bytes");
  EXPECT_EQ(t.Read("src.bin"), "source bytes");
  // None of the refused targets may be created, nor the missing folder of the fourth case.
  for (const char* never : {"new1.bin", "new2.bin", "no"}) EXPECT_FALSE(t.Exists(never)) << never;
}

// A copy cut short (a full disk) is not made: a new target is not left behind, and
// an existing one stays as it was.
TEST(CopyFileBuffered, CopyCutShortLeavesTheTargetAsItWas) {
  TempFolder t;
  const std::string bytes(100000, 'p');
  t.Write("src.bin", bytes);
  t.Write("old.bin", "old copy");
  for (const char* target : {"new.bin", "old.bin"}) {
    int copied = 1;
    {
      FileSizeLimit limit(5000);
      copied = CopyFileBuffered(t / "src.bin", t / target, 1, 4096);
    }
    EXPECT_EQ(copied, 0) << target;
  }
  EXPECT_FALSE(t.Exists("new.bin"));
  EXPECT_EQ(t.Read("old.bin"), "old copy");
  EXPECT_EQ(t.Read("src.bin"), bytes);
  EXPECT_EQ(ListDir(t.path()).size(), 4u) << "nothing beside them";
}

TEST(CopyFileBuffered, CopiesEveryByteWhateverTheBlockSize) {
  TempFolder t;
  std::string bytes;
  // The bytes follow (i * 131) ^ (i >> 3), so a copy that moved or repeated a block would not
  // match.
  for (int i = 0; i < 10000; ++i) bytes += static_cast<char>((i * 131) ^ (i >> 3));
  t.Write("src.bin", bytes);
  t.Write("empty.bin", "");
  t.Write("target.bin", std::string(20000, 'o'));
  // Block sizes 1, 7, 4096 and 65536 cover single bytes and a short last block: 10000 = 7 * 1428 +
  // 4. They also cover two full blocks with a remainder, and one block larger than the file.
  for (int block : {1, 7, 4096, 65536}) {
    // The 20000-byte target is longer than the source, so each copy must also cut it to 10000
    // bytes.
    EXPECT_EQ(CopyFileBuffered(t / "src.bin", t / "target.bin", 1, block), 1) << block;
    EXPECT_EQ(t.Read("target.bin"), bytes) << block;
  }
  // An empty source is copied as an empty file, with overwrite off because copy.bin does not exist
  // yet.
  EXPECT_EQ(CopyFileBuffered(t / "empty.bin", t / "copy.bin", 0, 4096), 1);
  EXPECT_TRUE(t.Exists("copy.bin"));
  EXPECT_EQ(t.Read("copy.bin"), "");
}

}  // namespace
