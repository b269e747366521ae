// Handing the job to the renderer: the presence test, the command line, the current
// folder, the success marker and the read-back.
#include <sys/stat.h>

#include <cmath>

#include "creator/wizard/renderer_launch.h"
#include "tests/output/output_fixture.h"

namespace {

using RendererHandOff = OutputTest;

// Compares only the red, green and blue bytes of an ARGB pixel, each within tolerance, and ignores
// alpha. For example, 0xFF64FF60 matches (100, 255, 100) within 8, since 0x60 is 96.
bool NearColour(uint32_t argb, int r, int g, int b, int tolerance) {
  return std::abs(int((argb >> 16) & 0xFF) - r) <= tolerance && std::abs(int((argb >> 8) & 0xFF) - g) <= tolerance &&
         std::abs(int(argb & 0xFF) - b) <= tolerance;
}

// No renderer is installed here, so the launch returns 0. The hand-off script is still written
// with its header and read back into the wizard.
TEST_F(RendererHandOff, MissingRendererRunsNothingButWritesAndReadsBackTheScript) {
  // Starting from / shows that the launch leaves the current folder at the program folder, not
  // where it began.
  ChangeDir("/");
  EXPECT_EQ(LaunchRenderer(w, "--c"), 0);
  EXPECT_EQ(folder.Read("renderer/render.tmp").substr(0, 6), "?VXS\r\n");
  // The read-back shows: the mesh field's start text loses everything from its "=".
  EXPECT_EQ(TextFieldText(w.txt_mesh[0]), "Click .. to browse");
  EXPECT_EQ(CurrentDir(), folder.path());
  EXPECT_FALSE(folder.Exists("renderer/ok"));
  // A missing renderer is not reported through any dialog.
  EXPECT_TRUE(DialogLog().empty());
}

TEST_F(RendererHandOff, BannerShowsTheNoticeOverTheBlueTintedLogo) {
  LaunchRenderer(w, "--c");
  // The logo is tinted (30, 30, 255) during the launch.
  EXPECT_EQ(w.logo_r, 30);
  EXPECT_EQ(w.logo_g, 30);
  EXPECT_EQ(w.logo_b, 255);
  // Text in the notice's green somewhere along its line.
  bool text_drawn = false;
  // Scans rows 5 to 19 and columns 10 to 249 and stops at the first pixel within 8 of the notice's
  // green.
  for (int y = 5; y < 20 && !text_drawn; ++y)
    for (int x = 10; x < 250 && !text_drawn; ++x) text_drawn = NearColour(CanvasPixel(w.cnv_banner, x, y), 100, 255, 100, 8);
  EXPECT_TRUE(text_drawn);
  // Away from the text, the logo in the tint (30, 30, 255).
  std::unique_ptr<Pixmap> logo = LoadPixmap(folder / "gfx/logo.png");
  ASSERT_TRUE(logo);
  // A point 20 in from the right and 10 up from the bottom, capped to a 600 by 70 area. For a 400
  // by 60 logo it is (380, 50).
  int x = std::min(logo->width, 600) - 20, y = std::min(logo->height, 70) - 10;
  uint32_t own = ReadPixel(*logo, x, y);
  // The tint scales red and green by 30/255 and keeps blue. A logo pixel (255, 128, 40) must show
  // as (30, 15, 40), within 3.
  EXPECT_TRUE(NearColour(CanvasPixel(w.cnv_banner, x, y), int(((own >> 16) & 0xFF) * 30 / 255),
                         int(((own >> 8) & 0xFF) * 30 / 255), int(own & 0xFF), 3));
}

TEST_F(RendererHandOff, RunsTheRendererInItsFolderWithModeAndScriptPath) {
  InstallRenderer("marker\n");
  ChangeDir("/tmp");
  EXPECT_EQ(LaunchRenderer(w, "--l"), 1);
  RunRecord run = RendererRun();
  // Three arguments reach the renderer: its own full path, the mode, and the full script path.
  EXPECT_EQ(run.args,
            (std::vector<std::string>{folder / "renderer/Kelmora.exe", "--l", folder / "renderer/render.tmp"}));
  // The renderer runs inside renderer/, while the wizard ends back in its program folder, whatever
  // folder it started from.
  EXPECT_EQ(run.cwd, folder / "renderer");
  EXPECT_EQ(CurrentDir(), folder.path());
}

TEST_F(RendererHandOff, ScriptPathWithBlanksArrivesAsOneArgument) {
  // The same wizard, with its program folder in a folder whose name holds blanks.
  const std::string tools = folder / "Game  Tools";
  folder.MakeDir("Game  Tools/renderer");
  folder.InstallStandIn("fake_renderer", "Game  Tools/renderer/Kelmora.exe");
  folder.Write("Game  Tools/renderer/fake_renderer.cfg", "marker\n");
  w.program_folder = tools;
  EXPECT_EQ(LaunchRenderer(w, "--r"), 1);
  RunRecord run = RendererRun(tools);
  EXPECT_EQ(run.args,
            (std::vector<std::string>{tools + "/renderer/Kelmora.exe", "--r", tools + "/renderer/render.tmp"}));
  EXPECT_EQ(run.cwd, tools + "/renderer");
  EXPECT_EQ(CurrentDir(), tools);
}

TEST_F(RendererHandOff, MarkerFromAnEarlierRunNeverCounts) {
  InstallRenderer("");  // runs, leaves no marker
  folder.Write("renderer/ok", "old");
  EXPECT_EQ(LaunchRenderer(w, "--r"), 0);
  EXPECT_TRUE(RendererRun().ran);
  EXPECT_FALSE(folder.Exists("renderer/ok"));
}

TEST_F(RendererHandOff, MarkerLeftByThisRunStaysAfterIt) {
  InstallRenderer("marker\n");
  EXPECT_EQ(LaunchRenderer(w, "--r"), 1);
  EXPECT_TRUE(folder.Exists("renderer/ok"));
}

TEST_F(RendererHandOff, OnlyAFileThatMayBeStartedCountsAsTheRenderer) {
  struct Case {
    const char* what;
    void (*place)(const TempFolder&);
  };
  const Case cases[] = {
      {"no execute permission",
       [](const TempFolder& t) {
         t.InstallStandIn("fake_renderer", "renderer/Kelmora.exe");
         // 0644 leaves the file without any execute bit, so it must not be started.
         chmod((t / "renderer/Kelmora.exe").c_str(), 0644);
       }},
      {"a folder of that name", [](const TempFolder& t) { t.MakeDir("renderer/Kelmora.exe"); }},
  };
  for (const Case& c : cases) {
    // Each case gets its own program folder with a config asking for the marker, so any start
    // would show as a run or as renderer/ok.
    TempFolder t;
    t.MakeDir("renderer");
    t.Write("renderer/fake_renderer.cfg", "marker\n");
    c.place(t);
    w.program_folder = t.path();
    EXPECT_EQ(LaunchRenderer(w, "--c"), 0) << c.what;
    EXPECT_FALSE(RendererRun(t.path()).ran) << c.what;
    EXPECT_FALSE(t.Exists("renderer/ok")) << c.what;
    EXPECT_EQ(CurrentDir(), t.path()) << c.what;
  }
}

TEST_F(RendererHandOff, ReadOnlyRendererIsStillStarted) {
  InstallRenderer("marker\n");
  // 0555 drops the write bits but keeps execute, which is enough to start it.
  chmod((folder / "renderer/Kelmora.exe").c_str(), 0555);
  EXPECT_EQ(LaunchRenderer(w, "--c"), 1);
}

// A hand-off script that cannot be written hands nothing over: the renderer does not
// run, and the job an earlier hand-off left there is not read back as this one.
TEST_F(RendererHandOff, UnwritableHandOffScriptIsReportedAndNothingRuns) {
  InstallRenderer("marker\nrewrite FilenamePrefix=renderer_\n");
  const std::string old_job = "?VXS\r\n[OUTPUT]\r\nFormat=BMP\r\nFilenamePrefix=old_\r\n[/OUTPUT]\r\n--END--\r\n";
  folder.Write("renderer/render.tmp", old_job);
  // A read-only old script makes writing the new hand-off fail.
  chmod((folder / "renderer/render.tmp").c_str(), 0444);
  SetGadgetText(w.txt_prefix, "new_");
  ChangeDir("/");
  EXPECT_EQ(LaunchRenderer(w, "--r"), 0);
  ASSERT_EQ(Texts("Notify"), std::vector<std::string>{"Error - could not save " + folder / "renderer/render.tmp"});
  EXPECT_TRUE(Asked("Notify")[0].serious);
  EXPECT_FALSE(RendererRun().ran);
  EXPECT_FALSE(folder.Exists("renderer/ok"));
  // The old job stays byte for byte, and its BMP format and old_ prefix are not loaded. The wizard
  // keeps new_ and PNG.
  EXPECT_EQ(folder.Read("renderer/render.tmp"), old_job);
  EXPECT_EQ(TextFieldText(w.txt_prefix), "new_");
  EXPECT_EQ(ButtonState(w.opt_png), 1);
  EXPECT_EQ(CurrentDir(), folder.path());
}

TEST_F(RendererHandOff, MissingRendererFolderIsReportedAndChangesNothing) {
  TempFolder bare;  // a program folder without "renderer"
  w.program_folder = bare.path();
  std::string before = TextFieldText(w.txt_prefix);
  EXPECT_EQ(LaunchRenderer(w, "--c"), 0);
  EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Error - could not save " + bare / "renderer/render.tmp"});
  EXPECT_EQ(CurrentDir(), bare.path());
  // The two entries are the folder's own . and .., so renderer/ was never created.
  EXPECT_EQ(ListDir(bare.path()).size(), 2u) << "nothing written";
  EXPECT_EQ(TextFieldText(w.txt_prefix), before);
}

TEST_F(RendererHandOff, WhatTheRendererChangedShowsInTheWizard) {
  ASSERT_EQ(ButtonState(w.chk_fullbright[0]), 0);
  // Without the marker the launch returns 0, yet the rewritten script is still read back. FX +1+
  // ticks the first fullbright box and sets its stage effect.
  InstallRenderer("rewrite FX=+1+\nrewrite FilenamePrefix=spr_\n");  // no marker: a failed run
  EXPECT_EQ(LaunchRenderer(w, "--c"), 0);
  EXPECT_EQ(ButtonState(w.chk_fullbright[0]), 1);
  EXPECT_EQ(w.stage_fx[0], "+1+");
  EXPECT_EQ(TextFieldText(w.txt_prefix), "spr_");
}

TEST_F(RendererHandOff, ScriptRewrittenWithoutHeaderIsRefusedByTheReader) {
  SetGadgetText(w.txt_prefix, "mine");
  InstallRenderer("rewrite FilenamePrefix=theirs\ndropheader\nmarker\n");
  EXPECT_EQ(LaunchRenderer(w, "--r"), 1);
  EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Error - This file does not contain the Vexlarin header (?vxs)!!"});
  EXPECT_EQ(TextFieldText(w.txt_prefix), "mine");
}

}  // namespace
