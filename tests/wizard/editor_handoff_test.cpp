// "Review / Edit Script (adv.)": the job goes to the editor (a stand-in program placed
// as renderer/Wendlepad) and what the editor left in the script comes back.
#include <sys/stat.h>

#include <filesystem>

#include "creator/script/script_writer.h"
#include "creator/wizard/dispatcher.h"
#include "creator/wizard/render_flow.h"
#include "tests/standins/record_run.h"
#include "tests/support/wizard_fixture.h"

namespace fs = std::filesystem;

namespace {

// A wizard whose program folder has a blank in its name, so a path split at blanks
// would show.
class EditorHandOffTest : public WizardTest {
 protected:
  void SetUp() override {
    program = folder / "vx program";
    folder.Write("vx program/renderer/version.dat", "1.0\r\n2026.12\r\n");
    std::error_code ec;
    fs::copy(fs::path(VX_APP_DIR) / "gfx", fs::path(program) / "gfx", ec);
    ChangeDir(program);
    ClearDialogLog();
    ASSERT_TRUE(StartWizard(w, program));
    FlushEvents();
  }

  void InstallEditor() const { folder.InstallStandIn("fake_editor", "vx program/renderer/Wendlepad"); }
  void EditorWillReplace(const std::string& section, const std::string& from, const std::string& to) const {
    folder.Write("vx program/renderer/fake_editor_edit.txt", section + "\n" + from + "\n" + to + "\n");
  }
  RunRecord EditorRun() const { return ReadRunRecord(program + "/renderer/fake_editor_record.txt"); }

  // Hands every queued gadget action to the dispatcher, as the event loop does.
  void Dispatch() {
    while (int id = PollEvent())
      if (id == EVENT_GADGETACTION) DoWizardAction(w);
  }
  void ShowOutputStep() {
    ClickTab(w.tab_steps, 4);
    Dispatch();
  }
  void PressEditScript() {
    ShowOutputStep();
    ClickGadget(w.btn_edit_script);
    Dispatch();
  }

  std::string program;
};

TEST_F(EditorHandOffTest, EditorGetsTheScriptPathAsOneArgumentInTheRendererFolder) {
  InstallEditor();
  PressEditScript();

  const RunRecord run = EditorRun();
  EXPECT_EQ(run.cwd, fs::canonical(program + "/renderer").string());
  EXPECT_EQ(run.args, (std::vector<std::string>{program + "/renderer/Wendlepad", program + "/renderer/render.tmp"}));
  EXPECT_EQ(fs::canonical(CurrentDir()), fs::canonical(program)) << "the program folder is current again";
  EXPECT_EQ(w.script_filename, "unsaved") << "the hand-off never becomes the current script";
}

TEST_F(EditorHandOffTest, AnEffectSwitchedOnInTheEditorShowsInTheWizard) {
  InstallEditor();
  EditorWillReplace("[MESH0]", "FX=     ", "FX=+1+     ");
  ASSERT_EQ(ButtonState(w.chk_fullbright[0]), 0);

  PressEditScript();

  EXPECT_NE(folder.Read("vx program/renderer/render.tmp").find("\nFX=+1+     \n"), std::string::npos)
      << "the stand-in made its edit";
  EXPECT_EQ(ButtonState(w.chk_fullbright[0]), 1);
  EXPECT_EQ(w.stage_fx[0], "+1+");
  EXPECT_EQ(ButtonState(w.chk_fullbright[1]), 0);
  EXPECT_EQ(w.stage_fx[1], "");
}

// The read-back of an unchanged script still shows what the format cannot carry: a
// file field's hint loses everything from its "=", and the lights keep only their
// lines that hold a key.
TEST_F(EditorHandOffTest, EditorThatWritesNothingReadsBackTheScriptJustWritten) {
  InstallEditor();  // no edit file: it ends like "Cancel & Exit"
  ShowOutputStep();
  TypeText(w.txt_footer, "footer kept");
  Dispatch();

  WriteScriptFile(w, folder / "before.tmp");

  PressEditScript();

  EXPECT_EQ(folder.Read("vx program/renderer/render.tmp"), folder.Read("before.tmp"))
      << "the script read back is the one just written";
  EXPECT_EQ(TextFieldText(w.txt_footer), "footer kept");
  EXPECT_EQ(TextFieldText(w.txt_mesh[0]), "Click .. to browse");
  EXPECT_EQ(TextAreaText(w.txt_lights), "AmbientLight=160,160,160\nLight=1,255,255,255,-125,151,-41\n");
}

TEST_F(EditorHandOffTest, MissingEditorChangesNothing) {
  ShowOutputStep();
  TypeText(w.txt_footer, "no editor");
  Dispatch();

  WriteScriptFile(w, folder / "before.tmp");

  PressEditScript();

  EXPECT_EQ(folder.Read("vx program/renderer/render.tmp"), folder.Read("before.tmp"));
  EXPECT_EQ(TextFieldText(w.txt_footer), "no editor");
  EXPECT_EQ(fs::canonical(CurrentDir()), fs::canonical(program));
  EXPECT_TRUE(DialogLog().empty()) << "no message";
}

// A hand-off script that cannot be written hands nothing over: the editor does not
// start, and the job an earlier hand-off left there does not come back as this one.
TEST_F(EditorHandOffTest, UnwritableHandOffScriptIsReportedAndTheEditorDoesNotStart) {
  InstallEditor();
  const std::string script = program + "/renderer/render.tmp";
  const std::string old_job = "?VXS\r\n[OUTPUT]\r\nFooterText=old job\r\n[/OUTPUT]\r\n--END--\r\n";
  folder.Write("vx program/renderer/render.tmp", old_job);
  chmod(script.c_str(), 0444);
  ShowOutputStep();
  TypeText(w.txt_footer, "this job");
  Dispatch();
  ClearDialogLog();

  PressEditScript();

  EXPECT_FALSE(EditorRun().ran);
  ASSERT_EQ(DialogLog().size(), 1u);
  EXPECT_EQ(DialogLog()[0].text, "Error - could not save " + script);
  EXPECT_TRUE(DialogLog()[0].serious);
  EXPECT_EQ(folder.Read("vx program/renderer/render.tmp"), old_job);
  EXPECT_EQ(TextFieldText(w.txt_footer), "this job");
}

// Before any hand-off the current folder is the one the program was started from;
// without a "renderer" folder there, the editor runs in that folder itself, and it is
// still found through the program folder.
TEST_F(EditorHandOffTest, StartedFromAnotherFolderTheEditorIsStillFound) {
  InstallEditor();
  folder.MakeDir("elsewhere");
  ChangeDir(folder / "elsewhere");

  RunEditorHandOff(w);

  const RunRecord run = EditorRun();
  EXPECT_EQ(run.cwd, fs::canonical(folder / "elsewhere").string());
  EXPECT_EQ(run.args, (std::vector<std::string>{program + "/renderer/Wendlepad", program + "/renderer/render.tmp"}));
  EXPECT_EQ(fs::canonical(CurrentDir()), fs::canonical(program));
}

}  // namespace
