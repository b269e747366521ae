// The editor's start-up, its command line, its menu and its two ways out without
// saving.
#include <sys/stat.h>

#include "tests/Wendlepad/wendlepad_fixture.h"

namespace {

// The cases show FilenameFromArgs skipping the program name, joining the rest with one blank each
// and trimming blanks and tabs at both ends. For example, {"/tmp/a", "", "b"} joins to "/tmp/a" +
// " " + "" + " " + "b", which is "/tmp/a  b" with two blanks, because an empty argument is still
// joined.
TEST(WendlepadArgs, JoinsEveryArgumentAfterTheProgramNameWithOneBlank) {
  struct Case {
    std::vector<std::string> args;
    std::string filename;
  };
  const std::vector<Case> cases = {
      {{"Wendlepad"}, ""},
      {{"Wendlepad", "/tmp/a.vxs"}, "/tmp/a.vxs"},
      {{"Wendlepad", "/tmp/my", "job", "script.vxs"}, "/tmp/my job script.vxs"},
      {{"Wendlepad", " \t/tmp/a.vxs\t", ""}, "/tmp/a.vxs"},  // blanks, tabs, empty last argument
      {{"Wendlepad", "/tmp/a", "", "b"}, "/tmp/a  b"},       // an empty argument inside is kept
      {{"Wendlepad", "", " ", "\t", ""}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FilenameFromArgs(c.args), c.filename) << c.args.size() << " arguments";
}

TEST_F(WendlepadTest, StartsWithoutArgumentsOnTheStartText) {
  Start({});

  // The window's x is a quarter of the desktop's client width, cut to an int. For example, 1366
  // gives 341.5, which becomes 341.
  EXPECT_EQ(GadgetX(pad.window), static_cast<int>(ClientWidth(Desktop()) * 0.25));
  EXPECT_EQ(GadgetY(pad.window), 100);
  EXPECT_EQ(GadgetWidth(pad.window), 645);
  EXPECT_EQ(GadgetHeight(pad.window), 495);
  EXPECT_FALSE(GadgetHidden(pad.window));
  EXPECT_EQ(GadgetText(pad.window), "Wendlepad");
  EXPECT_EQ(Text(), kStartText);
  EXPECT_EQ(TextAreaCharColor(pad.scripttext, 0), kBlack);
  EXPECT_EQ(pad.filename, "");
  // The current folder is folder/renderer, so "../scripts" resolves to folder/scripts, and
  // start-up is expected to have made it.
  EXPECT_TRUE(folder.Exists("scripts")) << "\"../scripts\" from the renderer folder";
}

// The joined arguments end in a blank taken from the trailing empty argument, and the trim must
// remove it to find the file. The file is written with CRLF endings, but the text area is expected
// to hold LF ones.
TEST_F(WendlepadTest, PathSplitAtItsBlankArrivesWhole) {
  folder.Write("my scripts/job one.vxs", "?VXS\r\n[A]\r\n");
  Start({folder / "my", "scripts/job", "one.vxs", ""});

  EXPECT_EQ(pad.filename, folder / "my scripts/job one.vxs");
  EXPECT_EQ(Text(), "?VXS\n[A]\n");
}

TEST_F(WendlepadTest, FileThatCannotBeLoadedLeavesTheStartTextAndNoName) {
  folder.Write("readonly.vxs", "[A]\n");
  chmod((folder / "readonly.vxs").c_str(), 0444);
  folder.MakeDir("afolder.vxs");
  // Three paths are tried: a missing file, a file with mode 0444, and a folder with a script's
  // name. Each must leave the start text and an empty name.
  for (const std::string& path : {folder / "missing.vxs", folder / "readonly.vxs", folder / "afolder.vxs"}) {
    SCOPED_TRACE(path);
    Start({path});
    EXPECT_EQ(Text(), kStartText);
    EXPECT_EQ(pad.filename, "");
    FreeGadget(pad.window);
    // Resetting pad after freeing its window means each case starts a new editor rather than
    // reusing the last one's state.
    pad = Wendlepad();
  }
  // The dialog log is checked once, after all three, so none of the failed loads may show any
  // message.
  EXPECT_TRUE(DialogLog().empty()) << "no message";
}

// 2001 arguments joined with 2000 blanks make 4000 blanks, which trim to an empty name, so nothing
// is loaded.
TEST_F(WendlepadTest, ManyBlankArgumentsStartWithoutAFile) {
  std::vector<std::string> args(2000, " ");
  args.push_back("");
  Start(args);
  EXPECT_EQ(pad.filename, "");
  EXPECT_EQ(Text(), kStartText);
}

TEST_F(WendlepadTest, CancelAndCloseBoxEndWithoutTouchingTheFile) {
  for (bool close_box : {false, true}) {
    SCOPED_TRACE(close_box ? "close box" : "Cancel & Exit");
    const std::string path = StartOn("job.vxs", "[A]\r\nx=1\r\n");
    TypeText(pad.scripttext, "changed");
    // Draining the typing events here means the false that follows can only come from the close
    // box or Cancel.
    ASSERT_TRUE(HandleEvents()) << "typing does not end the program";
    if (close_box)
      CloseWindowBox(pad.window);
    else
      ClickGadget(pad.btn_cancel);
    // False from HandleEvents means the program ended. The file still holds its CRLF bytes, so
    // nothing was written on the way out.
    EXPECT_FALSE(HandleEvents());
    EXPECT_EQ(ReadWholeFile(path), "[A]\r\nx=1\r\n");
    FreeGadget(pad.window);
    pad = Wendlepad();
  }
  EXPECT_TRUE(DialogLog().empty());
}

TEST_F(WendlepadTest, NewEmptiesTextAndName) {
  StartOn("job.vxs", "[A]\n#c\n");
  // Choosing the menu's own title must return true and leave the loaded text as it was.
  ASSERT_TRUE(Choose(pad.filemenu)) << "the menu itself does nothing";
  EXPECT_EQ(Text(), "[A]\n#c\n");

  ASSERT_TRUE(Choose(pad.menu_new));
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(pad.filename, "");

  QueueDialogAnswer("");  // the save now asks for a name
  // The queued empty answer is a cancelled requester, so "Update and Exit" returns true and the
  // program goes on.
  EXPECT_TRUE(Click(pad.btn_update));
  EXPECT_EQ(Asked("RequestFile").size(), 1u);
}

// The undo history starts at the text the editor put in: undo takes back the user's
// own edits, never a line or a colour of a load, nor what "New" emptied.
TEST_F(WendlepadTest, UndoStartsAtTheLoadedOrNewText) {
  const std::string job = "?VXS\n[PROJECT]\nAdvanced=0\n[/PROJECT]\n# end\n--END--\n";
  enum { StartUp, Open, New } ways[] = {StartUp, Open, New};
  for (auto way : ways) {
    SCOPED_TRACE(way == StartUp ? "start-up" : way == Open ? "File > Open" : "File > New");
    folder.Write("job.vxs", job);
    if (way == StartUp) {
      Start({folder / "job.vxs"});
    } else {
      StartOn("first.vxs", "[FIRST]\n");
      // Typing into the first file gives the undo history earlier edits that Open or New must not
      // let undo bring back.
      PressKeys(pad.scripttext, "typed");
      if (way == Open) QueueDialogAnswer(folder / "job.vxs");
      ASSERT_TRUE(Choose(way == Open ? pad.menu_open : pad.menu_new));
    }
    const std::string put = way == New ? "" : job;
    ASSERT_EQ(Text(), put);

    PressKeys(pad.scripttext, "x");
    ASSERT_TRUE(HandleEvents());
    EXPECT_NE(Text(), put);
    // Twenty undos are more than the single typed edit, so the history is emptied. The text must
    // then still equal what the editor put in.
    for (int i = 0; i < 20; ++i) PressUndo(pad.scripttext);
    ASSERT_TRUE(HandleEvents());
    EXPECT_EQ(Text(), put);
    if (way != New) {
      EXPECT_EQ(ColourAt(1), kRed);
    }
    FreeGadget(pad.window);
    pad = Wendlepad();
  }
}

TEST_F(WendlepadTest, OpenReplacesTextAndColours) {
  StartOn("first.vxs", "[FIRST]\n#one\n");
  folder.Write("second.vxs", "plain\n");
  QueueDialogAnswer(folder / "second.vxs");

  ASSERT_TRUE(Choose(pad.menu_open));

  const std::vector<DialogRecord> requests = Asked("RequestFile");
  ASSERT_EQ(requests.size(), 1u);
  const DialogRecord& asked = requests[0];
  EXPECT_EQ(asked.text, "Select File to open");
  // The requester's detail is the script filter, a "|", and the current folder ending in "/". Here
  // that folder is folder/renderer.
  EXPECT_EQ(asked.detail, std::string(kScriptFilter) + "|" + CurrentDir() + "/");
  EXPECT_FALSE(asked.save);
  EXPECT_EQ(Text(), "plain\n");
  EXPECT_EQ(ColourAt(0), kBlack);
  EXPECT_EQ(pad.filename, folder / "second.vxs");
}

// An "Open" that is cancelled, or whose file does not load, changes nothing and says
// nothing: the text, its colours and the file the editor saves to stay, so "Update and
// Exit" writes the text back where it came from and leaves the other file alone.
TEST_F(WendlepadTest, OpenThatIsCancelledOrFailsChangesNothing) {
  folder.Write("readonly.vxs", "other\n");
  chmod((folder / "readonly.vxs").c_str(), 0444);
  folder.MakeDir("afolder.vxs");
  struct Case {
    const char* what;
    std::string answer;
  };
  const Case cases[] = {
      {"cancelled", ""},
      {"a missing file", folder / "missing.vxs"},
      {"a read-only file", folder / "readonly.vxs"},
      {"a folder", folder / "afolder.vxs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is cleared for each case so that Asked and Texts see only this case's dialogs.
    ClearDialogLog();
    const std::string path = StartOn("first.vxs", "[FIRST]\n");
    QueueDialogAnswer(c.answer);
    ASSERT_TRUE(Choose(pad.menu_open));

    EXPECT_EQ(Text(), "[FIRST]\n");
    EXPECT_EQ(ColourAt(0), kRed);
    EXPECT_EQ(pad.filename, path);
    EXPECT_TRUE(Asked("Notify").empty());

    TypeText(pad.scripttext, "edited\n");
    // False means "Update and Exit" ended the program after writing to the file it already had.
    EXPECT_FALSE(Click(pad.btn_update)) << "saved to the file it had";
    // The only file request recorded is the Open one, so the save did not ask for a name.
    EXPECT_EQ(Texts("RequestFile"), std::vector<std::string>{"Select File to open"}) << "without asking";
    EXPECT_EQ(ReadWholeFile(path), "edited\n");
    FreeGadget(pad.window);
    pad = Wendlepad();
  }
  // After every case, the read-only file keeps its bytes and the missing one has still not been
  // made.
  EXPECT_EQ(folder.Read("readonly.vxs"), "other\n");
  EXPECT_FALSE(folder.Exists("missing.vxs"));
}

}  // namespace
