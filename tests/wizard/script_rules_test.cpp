// The script name rule, the save rule behind "Save" and the exit, "as" and "Load".
#include <gtest/gtest.h>

#include "creator/wizard/gadget_rules.h"
#include "creator/wizard/script_files.h"
#include "tests/support/modal_answerer.h"
#include "tests/support/wizard_fixture.h"
#include "tests/wizard/drive.h"

namespace {

TEST(ScriptNameRule, RemovesEveryVxsThenAppendsOne) {
  const std::pair<std::string, std::string> cases[] = {
      {"a.vxs", "a.vxs"},
      {"a", "a.vxs"},
      {"a.vxs.bak", "a.bak.vxs"},
      {"A.VXS", "A.VXS.vxs"},
      {"C:\\x.vxs\\a.vxs", "C:\\x\\a.vxs"},
      {"/jobs/.vxs", "/jobs/.vxs"},
      {"", ".vxs"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(ApplyScriptNameRule(path), expected) << path;
}

class ScriptButtonsTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    folder.MakeDir("jobs");
    folder.MakeDir("other");
  }
};

TEST_F(ScriptButtonsTest, FirstSaveAsksThenWritesToTheSameFileWithoutAsking) {
  QueueDialogAnswer(folder / "jobs/walk");
  Click(w, w.btn_save);
  ASSERT_EQ(Asked("RequestFile").size(), 1u);
  EXPECT_EQ(Asked("RequestFile")[0].text, "Save Script File");
  EXPECT_EQ(Asked("RequestFile")[0].detail, "Vexlarin script(.vxs):vxs|" + folder / "scripts/");
  EXPECT_TRUE(Asked("RequestFile")[0].save);
  EXPECT_EQ(w.script_filename, folder / "jobs/walk.vxs");
  EXPECT_EQ(w.dir_scripts, folder / "jobs/");
  const std::string written = folder.Read("jobs/walk.vxs");
  EXPECT_NE(written.find(folder / "jobs/"), std::string::npos) << "the new script folder is in the script";

  DeleteFile(folder / "jobs/walk.vxs");
  Click(w, w.btn_save);
  EXPECT_EQ(Asked("RequestFile").size(), 1u);
  EXPECT_EQ(folder.Read("jobs/walk.vxs"), written);
}

TEST_F(ScriptButtonsTest, SaveAsAlwaysAsksAndLeavesTheScriptFolder) {
  w.script_filename = folder / "jobs/a.vxs";
  const std::string scripts = w.dir_scripts;
  QueueDialogAnswer(folder / "other/run");
  Click(w, w.btn_saveas);
  EXPECT_EQ(Asked("RequestFile").size(), 1u);
  EXPECT_EQ(FileType(folder / "other/run.vxs"), FILETYPE_FILE);
  EXPECT_EQ(FileType(folder / "jobs/a.vxs"), FILETYPE_NONE);
  EXPECT_EQ(w.script_filename, folder / "other/run.vxs");
  EXPECT_EQ(w.dir_scripts, scripts);
}

// One replace question, about the name that is written: the requester adds ".vxs"
// to a name typed without an extension, and the rule may change the name further. A
// "no" goes back to the requester; only its Cancel writes nothing.
TEST_F(ScriptButtonsTest, ReplacingAScriptIsAskedOnceAboutTheNameWritten) {
  folder.Write("jobs/walk.vxs", "old walk");
  folder.Write("jobs/run.v2", "not a script");
  const std::string scripts = w.dir_scripts;
  for (Gadget* button : {w.btn_save, w.btn_saveas}) {
    ClearDialogLog();
    QueueDialogAnswer(folder / "jobs/walk");  // the requester returns walk.vxs
    QueueDialogAnswer("0");
    QueueDialogAnswer("");
    Click(w, button);
    ASSERT_EQ(Asked("RequestFile").size(), 1u);
    EXPECT_EQ(Asked("RequestFile")[0].default_suffix, "vxs");
    EXPECT_EQ(Texts("ReplaceQuestion"), std::vector<std::string>{"walk.vxs already exists.\nDo you want to replace it?"});
    EXPECT_EQ(folder.Read("jobs/walk.vxs"), "old walk");
    EXPECT_EQ(w.script_filename, "unsaved");
    EXPECT_EQ(w.dir_scripts, scripts);
  }

  // A "no" and then another name: that one is written.
  ClearDialogLog();
  QueueDialogAnswer(folder / "jobs/walk");
  QueueDialogAnswer("0");
  QueueDialogAnswer(folder / "jobs/run.v2");  // written as run.v2.vxs: nothing in the way
  Click(w, w.btn_saveas);
  EXPECT_EQ(Texts("ReplaceQuestion").size(), 1u) << "run.v2 itself is not asked about";
  EXPECT_EQ(folder.Read("jobs/run.v2"), "not a script");
  EXPECT_EQ(folder.Read("jobs/run.v2.vxs").substr(0, 6), "?VXS\r\n");
  EXPECT_EQ(w.script_filename, folder / "jobs/run.v2.vxs");

  // Now run.v2.vxs exists: typing run.v2 asks about it.
  ClearDialogLog();
  QueueDialogAnswer(folder / "jobs/run.v2");
  QueueDialogAnswer("1");
  Click(w, w.btn_saveas);
  EXPECT_EQ(Texts("ReplaceQuestion"), std::vector<std::string>{"run.v2.vxs already exists.\nDo you want to replace it?"});

  ClearDialogLog();
  QueueDialogAnswer(folder / "jobs/walk");
  QueueDialogAnswer("1");
  w.script_filename = "unsaved";
  Click(w, w.btn_save);
  EXPECT_EQ(folder.Read("jobs/walk.vxs").substr(0, 6), "?VXS\r\n");
  EXPECT_EQ(w.script_filename, folder / "jobs/walk.vxs");
  QueueDialogAnswer(folder / "jobs/walk.vxs");
  Click(w, w.btn_load);
  EXPECT_EQ(Asked("RequestFile")[1].default_suffix, "") << "the load requester adds nothing";
}

// The rule takes ".vxs" out of folder names too: a script it would write in another
// folder than the one the name was typed in is asked about by its full path.
TEST_F(ScriptButtonsTest, AScriptTheRuleWritesInAnotherFolderIsAskedAboutByItsPath) {
  folder.Write("scripts/sub/job.vxs", "old job");
  QueueDialogAnswer(w.dir_scripts + "/sub.vxs/job");
  QueueDialogAnswer("0");
  QueueDialogAnswer("");
  Click(w, w.btn_saveas);
  EXPECT_EQ(Texts("ReplaceQuestion"),
            std::vector<std::string>{folder / "scripts/sub/job.vxs already exists.\nDo you want to replace it?"});
  EXPECT_EQ(folder.Read("scripts/sub/job.vxs"), "old job");
}

TEST_F(ScriptButtonsTest, CancelledRequestersChangeNothing) {
  const std::string scripts = w.dir_scripts;
  for (Gadget* button : {w.btn_save, w.btn_saveas, w.btn_load}) {
    QueueDialogAnswer("");
    Click(w, button);
  }
  EXPECT_EQ(Asked("RequestFile").size(), 3u);
  EXPECT_EQ(Asked("RequestFile")[2].text, "Load Script File");
  EXPECT_FALSE(Asked("RequestFile")[2].save);
  EXPECT_EQ(w.script_filename, "unsaved");
  EXPECT_EQ(w.dir_scripts, scripts);
  EXPECT_EQ(ListDir(folder / "scripts").size(), 2u);
}

TEST_F(ScriptButtonsTest, AFailedSaveSaysSoAndKeepsTheCurrentScript) {
  QueueDialogAnswer(folder / "nowhere/walk");
  Click(w, w.btn_save);
  ASSERT_EQ(Asked("Notify").size(), 1u);
  EXPECT_EQ(Asked("Notify")[0].text, "Error - could not save " + folder / "nowhere/walk.vxs");
  EXPECT_TRUE(Asked("Notify")[0].serious);
  EXPECT_EQ(w.script_filename, "unsaved");
  EXPECT_EQ(w.dir_scripts, folder / "nowhere/") << "the folder is taken before the write";

  w.script_filename = folder / "gone/b.vxs";
  Click(w, w.btn_save);
  EXPECT_EQ(Asked("Notify").size(), 2u);
  EXPECT_EQ(w.script_filename, folder / "gone/b.vxs");
}

// In the real requester: a name that is too long for the system only once ".vxs" is
// added still leaves the requester, and the save fails with the usual message.
TEST_F(ScriptButtonsTest, ANameTooLongForTheSystemIsAFailedSave) {
  const std::string typed(252, 'j');
  const std::string written = w.dir_scripts + "/" + typed + ".vxs";
  QString message;
  UseScriptedDialogs(false);
  {
    ModalAnswerer answers({
        [&](QWidget* m) { EnterPath(m, typed); },  // in the scripts folder the requester shows
        [&](QWidget* m) {
          auto* box = qobject_cast<QMessageBox*>(m);
          ASSERT_NE(box, nullptr) << "the failed-save message was expected";
          message = box->text();
          Press(m, QMessageBox::Ok);
        },
    });
    Click(w, w.btn_save);
    EXPECT_TRUE(answers.AllAnswered());
  }
  UseScriptedDialogs(true);
  EXPECT_EQ(message.toStdString(), "Error - could not save " + written);
  EXPECT_EQ(w.script_filename, "unsaved");
}

TEST_F(ScriptButtonsTest, LoadReadsTheChosenScriptBackIntoTheControls) {
  ChooseTab(w, w.tab_steps, kInputTab);
  Type(w, w.txt_mesh[0], "hero.b3d");
  QueueDialogAnswer(folder / "jobs/hero.vxs");
  Click(w, w.btn_saveas);
  Type(w, w.txt_mesh[0], "changed.x");
  w.script_filename = "unsaved";
  w.dir_scripts = folder / "other";

  QueueDialogAnswer(folder / "jobs/hero");  // the name rule adds ".vxs"
  Click(w, w.btn_load);
  EXPECT_EQ(Asked("RequestFile")[1].detail, "Vexlarin script(.vxs):vxs|" + folder / "other/");
  EXPECT_EQ(TextFieldText(w.txt_mesh[0]), "hero.b3d");
  EXPECT_EQ(w.script_filename, folder / "jobs/hero.vxs");
}

// A file the reader refuses still moves the script folder, and the rules still run.
TEST_F(ScriptButtonsTest, LoadOfAFileWithoutTheHeaderTakesItsFolderAndRunsTheRules) {
  folder.Write("other/notes.vxs", "hello\r\n");
  SetButtonState(w.chk_alpha[4], 1);  // set without an action, as a read would
  QueueDialogAnswer(folder / "other/notes.vxs");
  Click(w, w.btn_load);
  ASSERT_EQ(Asked("Notify").size(), 1u);
  EXPECT_EQ(Asked("Notify")[0].text, "Error - This file does not contain the Vexlarin header (?vxs)!!");
  EXPECT_EQ(w.dir_scripts, folder / "other/");
  EXPECT_EQ(w.script_filename, "unsaved");
  EXPECT_FALSE(GadgetDisabled(w.txt_alpha[4]));
}

TEST_F(ScriptButtonsTest, LoadRunsTheRulesAfterReading) {
  // Shininess of the eighth stage only: its field is enabled whichever stage is shown.
  SetButtonState(w.chk_shininess[7], 1);
  QueueDialogAnswer(folder / "jobs/shine.vxs");
  Click(w, w.btn_saveas);
  SetButtonState(w.chk_shininess[7], 0);
  UpdateGadgetStates(w);
  QueueDialogAnswer(folder / "jobs/shine.vxs");
  Click(w, w.btn_load);
  for (int i = 0; i < kStageCount; ++i) EXPECT_EQ(!GadgetDisabled(w.txt_shininess[i]), i == 7) << i;
}

}  // namespace
