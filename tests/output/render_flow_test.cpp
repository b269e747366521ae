// "Render Sprites": the left-over question, the render, the builder chosen by the
// output format, the delete question and the progress window.
#include <sys/stat.h>

#include "creator/output/renderer_handoff.h"
#include "creator/wizard/main_loop.h"
#include "creator/wizard/render_flow.h"
#include "tests/output/output_fixture.h"

namespace {

const char* const kDeleteQuestion = "Delete temporary files from ./render/bmp_temp/?";

class RenderFlow : public OutputTest {
 protected:
  // Every queued event handled as the running program handles it.
  void HandleQueuedEvents() {
    for (int id = PollEvent(); id != 0; id = PollEvent()) ASSERT_TRUE(HandleWizardEvent(w, id));
  }
  // A click on a button of a step page, with that step shown first.
  void Press(Gadget* button, int step_tab) {
    ClickTab(w.tab_steps, step_tab);
    HandleQueuedEvents();
    ClickGadget(button);
    HandleQueuedEvents();
  }
  // Two pages, one with its mask: three page files.
  void LeaveThreePageFiles() const {
    PutPage("old1.bmp", Bmp24(2, 2, TestColour));
    PutPage("old1_TMSK.bmp", MaskBmp(2, 2, TestMaskRed));
    PutPage("old2.bmp", Bmp24(2, 2, TestColour));
  }
};

TEST_F(RenderFlow, HandOffButtonsStartTheRendererInTheirModes) {
  InstallRenderer("marker\n");
  const std::pair<Gadget* Wizard::*, int> cases[] = {
      {&Wizard::btn_set_zoom, 2}, {&Wizard::btn_light_wizard, 3}, {&Wizard::btn_set_camera, 4}};
  const char* const modes[] = {"--c", "--l", "--c"};
  for (size_t i = 0; i < 3; ++i) {
    folder.Write("renderer/fake_renderer_record.txt", "");
    Press(w.*cases[i].first, cases[i].second);
    RunRecord run = RendererRun();
    ASSERT_EQ(run.args.size(), 3u) << modes[i];
    EXPECT_EQ(run.args[1], modes[i]);
    EXPECT_EQ(CurrentDir(), folder.path());
  }
  EXPECT_TRUE(DialogLog().empty());
  EXPECT_TRUE(GadgetHidden(w.win_builder));
}

TEST_F(RenderFlow, RenderButtonRunsTheWholeFlow) {
  InstallRenderer("marker\npage new.bmp 2 2 1,2,3\nmask new_TMSK.bmp 2 2 0\n");
  const std::string out = MakeDestination();
  QueueDialogAnswer(out);
  QueueDialogAnswer("1");
  Press(w.btn_render, 4);
  EXPECT_EQ(RendererRun().args.at(1), "--r");
  EXPECT_TRUE(folder.Exists("out/new.png"));
  EXPECT_EQ(Texts("Confirm"), std::vector<std::string>{kDeleteQuestion});
  EXPECT_EQ(CountBmpFiles(Pages()), 0);
}

TEST_F(RenderFlow, EmptyPageFolderRendersAndBuildsWithoutAQuestion) {
  InstallRenderer("marker\npage new.bmp 4 3 10,20,30\nmask new_TMSK.bmp 4 3 100\n");
  const std::string out = MakeDestination();
  QueueDialogAnswer(out);  // destination
  QueueDialogAnswer("1");  // delete the page files
  RunRenderFlow(w);

  EXPECT_TRUE(Asked("Proceed").empty());
  EXPECT_EQ(RendererRun().args.at(1), "--r");
  DecodedPng png = DecodePng(out + "/new.png");
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.Pixel(3, 2), 0x9B0A141Eu);  // alpha 255 - 100, colour 10,20,30
  EXPECT_EQ(Texts("Confirm"), std::vector<std::string>{kDeleteQuestion});
  EXPECT_FALSE(Asked("Confirm")[0].serious);
  EXPECT_EQ(CountBmpFiles(Pages()), 0);
  EXPECT_TRUE(GadgetHidden(w.win_builder));
  EXPECT_FALSE(GadgetDisabled(w.win_builder));
}

TEST_F(RenderFlow, LeftoverQuestionNamesTheCountOnTwoLines) {
  LeaveThreePageFiles();
  QueueDialogAnswer("-1");
  RunRenderFlow(w);
  std::vector<DialogRecord> asked = Asked("Proceed");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text,
            "There is already 3 temporary files from a previous render.\n"
            "Do you wish to process these or select no to delete them and re-render");
  EXPECT_FALSE(asked[0].serious);
}

TEST_F(RenderFlow, YesProcessesTheLeftoversWithoutRendering) {
  InstallRenderer("marker\n");
  LeaveThreePageFiles();
  const std::string out = MakeDestination();
  QueueDialogAnswer("1");  // process them
  QueueDialogAnswer(out);
  QueueDialogAnswer("0");  // keep the page files
  RunRenderFlow(w);
  EXPECT_FALSE(RendererRun().ran);
  EXPECT_TRUE(folder.Exists("out/old1.png"));
  EXPECT_TRUE(folder.Exists("out/old2.png"));
  EXPECT_EQ(Texts("Confirm"), std::vector<std::string>{kDeleteQuestion});
  EXPECT_EQ(CountBmpFiles(Pages()), 3);  // kept, offered again next time
  EXPECT_TRUE(GadgetHidden(w.win_builder));
}

TEST_F(RenderFlow, NoDeletesTheLeftoversThenAFailedRenderEndsSilently) {
  LeaveThreePageFiles();
  folder.Write("renderer/bmp_temp/readme.txt", "stays");
  InstallRenderer("page fresh.bmp 2 2 1,2,3\n");  // pages but no marker: failed
  QueueDialogAnswer("0");
  RunRenderFlow(w);
  EXPECT_TRUE(RendererRun().ran);
  EXPECT_EQ(DialogLog().size(), 1u);  // the question only: no folder, no message
  EXPECT_EQ(Snapshot(Pages()).count("old1.bmp"), 0u);
  EXPECT_TRUE(folder.Exists("renderer/bmp_temp/readme.txt"));
  EXPECT_TRUE(folder.Exists("renderer/bmp_temp/fresh.bmp"));
  EXPECT_TRUE(GadgetHidden(w.win_builder));
}

TEST_F(RenderFlow, MissingRendererEndsTheFlowSilently) {
  RunRenderFlow(w);
  EXPECT_TRUE(DialogLog().empty());
  EXPECT_TRUE(GadgetHidden(w.win_builder));
  EXPECT_EQ(CurrentDir(), folder.path());
}

// An old job left in the hand-off script is neither rendered nor built: the flow
// ends at the message, as after a run without the marker.
TEST_F(RenderFlow, UnwritableHandOffScriptEndsTheFlowAtItsMessage) {
  InstallRenderer("marker\npage old_p.bmp 2 2 1,2,3\n");
  folder.Write("renderer/render.tmp", "?VXS\r\n[OUTPUT]\r\nFormat=BMP\r\nFilenamePrefix=old_\r\n[/OUTPUT]\r\n--END--\r\n");
  chmod((folder / "renderer/render.tmp").c_str(), 0444);
  SetGadgetText(w.txt_prefix, "new_");
  RunRenderFlow(w);
  EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Error - could not save " + folder / "renderer/render.tmp"});
  EXPECT_FALSE(RendererRun().ran);
  EXPECT_TRUE(Asked("RequestDir").empty()) << "no builder ran";
  EXPECT_TRUE(Asked("Confirm").empty());
  EXPECT_TRUE(GadgetHidden(w.win_builder));
  EXPECT_EQ(TextFieldText(w.txt_prefix), "new_");
  EXPECT_EQ(ButtonState(w.opt_png), 1);
}

TEST_F(RenderFlow, CancelChangesNothing) {
  InstallRenderer("marker\n");
  LeaveThreePageFiles();
  auto before = Snapshot(Pages());
  QueueDialogAnswer("-1");
  RunRenderFlow(w);
  EXPECT_FALSE(RendererRun().ran);
  EXPECT_EQ(Snapshot(Pages()), before);
  EXPECT_EQ(DialogLog().size(), 1u);
}

TEST_F(RenderFlow, BmpFormatRunsTheBmpExport) {
  InstallRenderer("marker\npage new.bmp 4 3 10,20,30\n");
  SetButtonState(w.opt_png, 0);
  SetButtonState(w.opt_bmp, 1);
  const std::string out = MakeDestination();
  QueueDialogAnswer(out);
  QueueDialogAnswer("0");
  RunRenderFlow(w);
  EXPECT_EQ(folder.Read("out/new.bmp"), folder.Read("renderer/bmp_temp/new.bmp"));
  EXPECT_FALSE(folder.Exists("out/new.png"));
  EXPECT_EQ(GadgetText(w.win_builder), "Creating BMP files......");
}

TEST_F(RenderFlow, DeleteQuestionComesAfterEveryBuilderOutcome) {
  LeaveThreePageFiles();
  // A cancelled destination: the builder returns at once, the question still comes.
  QueueDialogAnswer("1");
  QueueDialogAnswer("");
  QueueDialogAnswer("1");
  RunRenderFlow(w);
  EXPECT_EQ(Texts("Confirm"), std::vector<std::string>{kDeleteQuestion});
  EXPECT_EQ(CountBmpFiles(Pages()), 0);
  EXPECT_TRUE(GadgetHidden(w.win_builder));
}

TEST_F(RenderFlow, ProgressWindowCancelAnswersOnEveryRun) {
  // A click given on the shown window before each run waits in the queue; the
  // build then stops at its first check. A window left disabled by the run before
  // would not take the second click.
  const std::string out = MakeDestination();
  for (int run = 0; run < 2; ++run) {
    LeaveThreePageFiles();
    ClearDialogLog();
    ShowGadget(w.win_builder);
    ClickGadget(w.btn_builder_cancel);
    HideGadget(w.win_builder);
    QueueDialogAnswer("1");
    QueueDialogAnswer(out);
    QueueDialogAnswer("0");
    RunRenderFlow(w);
    EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Sequence Complete 0 Pages"}) << "run " << run;
    EXPECT_FALSE(GadgetDisabled(w.win_builder)) << "run " << run;
    EXPECT_TRUE(GadgetHidden(w.win_builder)) << "run " << run;
  }
}

}  // namespace
