// The close box of the main window: folder memory first, then "Save Before Exit?".
#include <gtest/gtest.h>

#include "tests/support/wizard_fixture.h"
#include "tests/wizard/drive.h"

namespace {

// Each test closes the main window through its close box and checks both the "Proceed" question
// and the dirs.tmp file that is written before it.
class ExitTest : public WizardTest {
 protected:
  // Returns the result of dispatching the close: false when the handler ended the program, true
  // when the wizard stays open.
  bool CloseMain() {
    CloseWindowBox(w.win_main);
    return Dispatch(w);
  }
  // The expected dirs.tmp contents are the input, output and script folders, then the tooltip
  // switch as a number, each ended by CR LF; with tooltips on, the last line is "0\r\n".
  std::string FolderMemory() const {
    return w.dir_input + "\r\n" + w.dir_output + "\r\n" + w.dir_scripts + "\r\n" + std::to_string(w.tooltips_off) +
           "\r\n";
  }
};

TEST_F(ExitTest, CancelStaysAndTheNextCloseWritesAndAsksAgain) {
  // "-1" is the Cancel answer to "Save Before Exit?": the wizard stays open, yet dirs.tmp has
  // already been written.
  QueueDialogAnswer("-1");
  EXPECT_TRUE(CloseMain());
  EXPECT_EQ(folder.Read("dirs.tmp"), FolderMemory()) << "written whatever the answer";
  ASSERT_EQ(Asked("Proceed").size(), 1u);
  EXPECT_EQ(Asked("Proceed")[0].text, "Save Before Exit?");
  EXPECT_FALSE(Asked("Proceed")[0].serious);
  EXPECT_FALSE(GadgetHidden(w.win_main));

  // A folder changed between the two closes shows that dirs.tmp is rewritten on every close, not
  // only on the first.
  w.dir_input = "/elsewhere/";
  QueueDialogAnswer("-1");
  EXPECT_TRUE(CloseMain());
  EXPECT_EQ(folder.Read("dirs.tmp"), FolderMemory());
  EXPECT_EQ(Asked("Proceed").size(), 2u);
}

TEST_F(ExitTest, NoEndsWithoutSaving) {
  // "0" is No: the program ends without a save requester.
  QueueDialogAnswer("0");
  EXPECT_FALSE(CloseMain());
  EXPECT_TRUE(Asked("RequestFile").empty());
  EXPECT_EQ(folder.Read("dirs.tmp"), FolderMemory());
}

TEST_F(ExitTest, YesWhileUnsavedAsksAndACancelEndsWithoutAFile) {
  // Yes followed by a cancelled requester (empty answer) still ends the program, and no script is
  // written.
  QueueDialogAnswer("1");
  QueueDialogAnswer("");
  EXPECT_FALSE(CloseMain());
  ASSERT_EQ(Asked("RequestFile").size(), 1u);
  const DialogRecord asked = Asked("RequestFile")[0];
  EXPECT_EQ(asked.text, "Save Script File");
  EXPECT_EQ(asked.detail, "Vexlarin script(.vxs):vxs|" + w.dir_scripts + "/");
  EXPECT_TRUE(asked.save);
  EXPECT_EQ(ListDir(folder / "scripts").size(), 2u) << "only . and ..";
  EXPECT_EQ(w.script_filename, "unsaved");
}

TEST_F(ExitTest, YesWhileUnsavedWritesTheChosenNameAndKeepsTheScriptFolder) {
  folder.MakeDir("jobs");
  // Unlike the Save button, a save made on exit leaves the remembered script folder where it was.
  const std::string scripts_before = w.dir_scripts;
  QueueDialogAnswer("1");
  QueueDialogAnswer(folder / "jobs/walk");
  EXPECT_FALSE(CloseMain());
  EXPECT_EQ(FileType(folder / "jobs/walk.vxs"), FILETYPE_FILE);
  EXPECT_EQ(w.dir_scripts, scripts_before);
}

// "No" to the replace question (Enter gives it) goes back to the requester: it never
// ends the program without the job saved.
TEST_F(ExitTest, NoToTheReplaceQuestionGoesBackToTheRequester) {
  // The answers are Yes, then the name walk.txt (the rule makes it walk.txt.vxs, which exists),
  // then No to the replace question, then a second name.
  folder.MakeDir("jobs");
  folder.Write("jobs/walk.txt.vxs", "old job");
  QueueDialogAnswer("1");
  QueueDialogAnswer(folder / "jobs/walk.txt");
  QueueDialogAnswer("0");
  QueueDialogAnswer(folder / "jobs/walk2");
  EXPECT_FALSE(CloseMain());
  EXPECT_EQ(Texts("ReplaceQuestion"), std::vector<std::string>{"walk.txt.vxs already exists.\nDo you want to replace it?"});
  EXPECT_EQ(folder.Read("jobs/walk.txt.vxs"), "old job");
  EXPECT_EQ(folder.Read("jobs/walk2.vxs").substr(0, 4), "?VXS");
}

// With a current script, Yes writes straight to that file.
TEST_F(ExitTest, YesWithACurrentScriptWritesItWithoutARequester) {
  folder.MakeDir("jobs");
  w.script_filename = folder / "jobs/a.vxs";
  QueueDialogAnswer("1");
  EXPECT_FALSE(CloseMain());
  EXPECT_TRUE(Asked("RequestFile").empty());
  EXPECT_EQ(folder.Read("jobs/a.vxs").substr(0, 4), "?VXS");
}

// The job is not lost: a save that fails says so and the wizard stays open.
TEST_F(ExitTest, YesWithAFailingWriteStaysWithAMessage) {
  // The "missing" folder does not exist yet, so this write fails.
  const std::string path = folder / "missing/a.vxs";
  w.script_filename = path;
  QueueDialogAnswer("1");
  // True means the wizard stays open; the script name is kept, so the next close retries the same
  // path.
  EXPECT_TRUE(CloseMain());
  ASSERT_EQ(Asked("Notify").size(), 1u);
  EXPECT_EQ(Asked("Notify")[0].text, "Error - could not save " + path);
  EXPECT_TRUE(Asked("Notify")[0].serious);
  EXPECT_EQ(w.script_filename, path);

  // The user makes room and closes again: now the save goes through and the program ends.
  folder.MakeDir("missing");
  QueueDialogAnswer("1");
  EXPECT_FALSE(CloseMain());
  EXPECT_EQ(FileType(path), FILETYPE_FILE);
}

// The progress window's close box hides that window only: no question is asked and no dirs.tmp is
// written.
TEST_F(ExitTest, ClosingTheProgressWindowOnlyHidesIt) {
  ShowGadget(w.win_builder);
  CloseWindowBox(w.win_builder);
  EXPECT_TRUE(Dispatch(w));
  EXPECT_TRUE(GadgetHidden(w.win_builder));
  EXPECT_FALSE(GadgetHidden(w.win_main));
  EXPECT_TRUE(DialogLog().empty());
  EXPECT_FALSE(folder.Exists("dirs.tmp"));
}

}  // namespace
