// Requesters and message boxes: the scripted seam the other tests use, and the real
// Qt dialogs behind it, answered from a timer as a user would answer them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/files/files.h"
#include "platform/gui/gui.h"
#include "platform/gui/testing.h"
#include "tests/support/dialog_log.h"
#include "tests/support/modal_answerer.h"
#include "tests/support/temp_folder.h"

namespace {

// The wizard's script name rule: every ".vxs" taken out of the path, folders
// included, and one put at the end.
std::string WithOneVxs(const std::string& chosen) {
  std::string name = chosen;
  for (size_t at = name.find(".vxs"); at != std::string::npos; at = name.find(".vxs", at)) name.erase(at, 4);
  return name + ".vxs";
}

// Replace questions as the user sees them: the written file named as the requester
// names files, as plain text, and with its full path when the rule puts it in another
// folder than the one chosen in.
struct ReplaceQuestionCase {
  std::string typed;    // under the test folder; the default suffix is "vxs"
  std::string written;  // under the test folder: the existing file the rule makes of it
  bool full_path;       // the question names its folder too
};
const ReplaceQuestionCase kReplaceQuestionCases[] = {
    {"walk", "walk.vxs", false},
    {"caf\u00e9", "caf\u00e9.vxs", false},           // UTF-8 bytes, shown as the requester lists them
    {"<i>x", "<i>x.vxs", false},                     // no markup: shown as it is named
    {"run.vxs.bak", "run.bak.vxs", false},           // renamed by the rule, in the same folder
    {"s\u00fcd.vxs/job", "s\u00fcd/job.vxs", true},  // the rule changed the folder chosen in
};

std::string ExpectedQuestion(const TempFolder& folder, const ReplaceQuestionCase& c) {
  return (c.full_path ? folder / c.written : c.written) + " already exists.\nDo you want to replace it?";
}

// Messages name files as the file system names them: a path from a requester is UTF-8,
// a name typed into a field is Latin-1 and reads as it was typed.
struct MessageCase {
  std::string text;   // as the program builds it
  std::string shown;  // in UTF-8
};
const MessageCase kMessageCases[] = {
    {"Error - could not save /jobs/nw\xC3\xBC\xE6\x97\xA5/n.vxs", "Error - could not save /jobs/nw\u00FC\u65E5/n.vxs"},
    {"Error - the filename prefix may not contain a folder: caf\xE9/",
     "Error - the filename prefix may not contain a folder: caf\u00E9/"},
    {"Could not save  /out/\xE6\x97\xA5/caf\xE9.png there was a problem!",
     "Could not save  /out/\u65E5/caf\u00E9.png there was a problem!"},
};

// Shows one message of each kind, as the program does.
template <typename Show>
void ForEachMessageBox(Show show) {
  show("Notify", [](const std::string& text) { Notify(text, true); });
  show("Confirm", [](const std::string& text) { Confirm(text); });
  show("Proceed", [](const std::string& text) { Proceed(text); });
}

class ScriptedDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearDialogLog(); }
  void TearDown() override {
    EXPECT_EQ(PendingDialogAnswers(), 0u);
    ClearDialogLog();
  }
};

TEST_F(ScriptedDialogTest, RequestersLogWhatWasAskedAndTakeAnswersInOrder) {
  QueueDialogAnswer("/tmp/a.vxs");
  QueueDialogAnswer("/tmp/out");
  QueueDialogAnswer("1,2,3");
  EXPECT_EQ(RequestFile("Save as", "Script:vxs;All Files:*", true, "/tmp/start/"), "/tmp/a.vxs");
  EXPECT_EQ(RequestDir("Pick", "/tmp/x"), "/tmp/out");
  EXPECT_TRUE(RequestColor(10, 20, 30));
  EXPECT_EQ(RequestedRed(), 1);
  EXPECT_EQ(RequestedGreen(), 2);
  EXPECT_EQ(RequestedBlue(), 3);
  // Nothing queued: every requester is cancelled.
  EXPECT_EQ(RequestFile("Open", "*", false, ""), "");
  EXPECT_EQ(RequestDir("Pick", ""), "");
  EXPECT_FALSE(RequestColor(4, 5, 6));
  EXPECT_EQ(RequestedRed(), 1) << "a cancelled colour keeps the last one";

  const auto& log = DialogLog();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0].kind, "RequestFile");
  EXPECT_EQ(log[0].text, "Save as");
  EXPECT_EQ(log[0].detail, "Script:vxs;All Files:*|/tmp/start/");
  EXPECT_TRUE(log[0].save);
  EXPECT_EQ(log[1].kind, "RequestDir");
  EXPECT_EQ(log[1].detail, "/tmp/x");
  EXPECT_EQ(log[2].kind, "RequestColor");
  EXPECT_EQ(log[2].detail, "10,20,30");
  EXPECT_FALSE(log[3].save);
  EXPECT_EQ(log[5].detail, "4,5,6");
}

TEST_F(ScriptedDialogTest, QuestionsTakeAnswersAndNoticesOnlyRecord) {
  QueueDialogAnswer("1");
  Notify("note", true);
  OpenURL("http://example.invalid/");
  EXPECT_EQ(PendingDialogAnswers(), 1u) << "a notice takes no answer";
  EXPECT_EQ(Confirm("sure?"), 1);
  struct Case {
    const char* answer;  // nullptr: nothing queued
    int confirm, proceed;
  } cases[] = {{"1", 1, 1}, {"0", 0, 0}, {"-1", 0, -1}, {nullptr, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer ? c.answer : "none");
    if (c.answer) QueueDialogAnswer(c.answer);
    EXPECT_EQ(Confirm("sure?", true), c.confirm);
    if (c.answer) QueueDialogAnswer(c.answer);
    EXPECT_EQ(Proceed("save?"), c.proceed);
  }
  const auto& log = DialogLog();
  ASSERT_EQ(log.size(), 11u);
  EXPECT_EQ(log[0].kind, "Notify");
  EXPECT_EQ(log[0].text, "note");
  EXPECT_TRUE(log[0].serious);
  EXPECT_EQ(log[1].kind, "OpenURL");
  EXPECT_EQ(log[1].text, "http://example.invalid/");
  EXPECT_EQ(log[2].kind, "Confirm");
  EXPECT_FALSE(log[2].serious);
  EXPECT_TRUE(log[3].serious);
  EXPECT_EQ(log[4].kind, "Proceed");
  EXPECT_EQ(log[4].text, "save?");
}

TEST_F(ScriptedDialogTest, MessagesAreLoggedAsShown) {
  for (const MessageCase& c : kMessageCases) {
    ForEachMessageBox([&](const std::string& kind, void (*show)(const std::string&)) {
      ClearDialogLog();
      show(c.text);
      EXPECT_EQ(Texts(kind), std::vector<std::string>{c.shown});
    });
  }
}

// The scripted save requester goes the real one's way: the default suffix completes
// a typed file name, and the replace question is about the name that is written.
TEST_F(ScriptedDialogTest, SaveRequesterCompletesTheNameAndAsksAboutTheWrittenOne) {
  TempFolder folder;
  folder.MakeDir("sub.d");
  struct Case {
    std::string typed, suffix, returned;
  } cases[] = {
      {"walk", "vxs", "walk.vxs"},
      {"walk.txt", "vxs", "walk.txt"},
      {"sub.d/walk", "vxs", "sub.d/walk.vxs"},  // a "." in a folder name does not count
      {"walk", "", "walk"},
  };
  for (const Case& c : cases) {
    QueueDialogAnswer(folder / c.typed);
    EXPECT_EQ(RequestFile("Save", "Script:vxs", true, "", c.suffix), folder / c.returned) << c.typed;
  }
  // A folder typed, or made by the suffix, is opened as the requester opens it: the
  // next answer is the next name typed in it, and with none the requester is cancelled.
  folder.MakeDir("pics.vxs");
  QueueDialogAnswer(folder / "sub.d");
  QueueDialogAnswer(folder / "pics");
  QueueDialogAnswer(folder / "sub.d/walk");
  EXPECT_EQ(RequestFile("Save", "Script:vxs", true, "", "vxs"), folder / "sub.d/walk.vxs");
  QueueDialogAnswer(folder / "sub.d");
  EXPECT_EQ(RequestFile("Save", "Script:vxs", true, "", "vxs"), "") << "no next name: cancelled";
  QueueDialogAnswer(folder / "sub.d");
  EXPECT_EQ(RequestFile("Open", "Script:vxs", false, "", "vxs"), folder / "sub.d") << "an open requester adds nothing";

  // A name the rule turns into an existing file's: one question about that file; "no"
  // goes back to the requester, whose next name is then taken.
  folder.Write("run.v2", "typed name");
  folder.Write("run.v2.vxs", "written name");
  const SaveNameRule add_vxs = [](const std::string& chosen) { return chosen + ".vxs"; };
  ClearDialogLog();
  QueueDialogAnswer(folder / "run.v2");
  QueueDialogAnswer("0");
  QueueDialogAnswer(folder / "other");
  EXPECT_EQ(RequestFile("Save", "Script:vxs", true, "", "vxs", add_vxs), folder / "other.vxs");
  QueueDialogAnswer(folder / "run.v2");
  QueueDialogAnswer("1");
  EXPECT_EQ(RequestFile("Save", "Script:vxs", true, "", "vxs", add_vxs), folder / "run.v2");
  QueueDialogAnswer(folder / "run.v2");
  QueueDialogAnswer("0");
  EXPECT_EQ(RequestFile("Save", "Script:vxs", true, "", "vxs", add_vxs), "") << "no next name: cancelled";
  std::vector<std::string> kinds;
  for (const DialogRecord& asked : DialogLog()) {
    kinds.push_back(asked.kind);
    if (asked.kind != "ReplaceQuestion") continue;
    EXPECT_EQ(asked.text, "run.v2.vxs already exists.\nDo you want to replace it?");
    EXPECT_TRUE(asked.serious);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"RequestFile", "ReplaceQuestion", "RequestFile", "ReplaceQuestion",
                                             "RequestFile", "ReplaceQuestion"}))
      << "one requester each, however many names were typed in it";
  // Without a rule the question is about the chosen name itself.
  QueueDialogAnswer(folder / "run.v2");
  QueueDialogAnswer("1");
  EXPECT_EQ(RequestFile("Save", "Script:vxs", true, "", "vxs"), folder / "run.v2");
  EXPECT_EQ(DialogLog().back().text, "run.v2 already exists.\nDo you want to replace it?");
}

// The log holds the question as the user would read it, in UTF-8.
TEST_F(ScriptedDialogTest, ReplaceQuestionNamesTheWrittenFileAsShown) {
  TempFolder folder;
  for (const ReplaceQuestionCase& c : kReplaceQuestionCases) {
    SCOPED_TRACE(c.typed);
    folder.Write(c.written, "old");
    ClearDialogLog();
    QueueDialogAnswer(folder / c.typed);
    QueueDialogAnswer("1");
    EXPECT_NE(RequestFile("Save", "Script:vxs", true, "", "vxs", WithOneVxs), "");
    EXPECT_EQ(Texts("ReplaceQuestion"), std::vector<std::string>{ExpectedQuestion(folder, c)});
  }
}

// ---------------------------------------------------------------- real dialogs

class RealDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseScriptedDialogs(false);
    SetAppTitle("Dialog Test");
  }
  void TearDown() override {
    UseScriptedDialogs(true);
    SetAppTitle("");
  }
  TempFolder folder;
};

TEST_F(RealDialogTest, MessageBoxesAnswerAndCarryTheAppTitle) {
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool on_top = false;
  ModalAnswerer answers({
      [&](QWidget* m) {
        auto* box = qobject_cast<QMessageBox*>(m);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        icon = box->icon();
        on_top = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        Press(m, QMessageBox::No);
      },
      [](QWidget* m) { Press(m, QMessageBox::Cancel); },
      [](QWidget* m) { Press(m, QMessageBox::Ok); },
      [](QWidget* m) { Press(m, QMessageBox::Ok); },
  });
  EXPECT_EQ(Proceed("Save first?"), 0);
  EXPECT_EQ(title, "Dialog Test");
  EXPECT_EQ(icon, QMessageBox::Information);
  EXPECT_TRUE(on_top);
  EXPECT_EQ(Proceed("Save first?"), -1);
  EXPECT_EQ(Confirm("Sure?", true), 1);
  Notify("Done");
  EXPECT_TRUE(answers.AllAnswered());
}

TEST_F(RealDialogTest, MessageBoxesNameFilesAsTheFileSystemNamesThem) {
  for (const MessageCase& c : kMessageCases) {
    ForEachMessageBox([&](const std::string& kind, void (*show)(const std::string&)) {
      SCOPED_TRACE(kind);
      QString text;
      ModalAnswerer answers({[&](QWidget* m) {
        auto* box = qobject_cast<QMessageBox*>(m);
        ASSERT_NE(box, nullptr);
        text = box->text();
        box->reject();
      }});
      show(c.text);
      EXPECT_TRUE(answers.AllAnswered());
      EXPECT_EQ(text.toStdString(), c.shown);
    });
  }
}

TEST_F(RealDialogTest, FileRequesterFiltersOpensAndAsksBeforeOverwriting) {
  folder.Write("job.vxs", "x");
  std::string existing = folder / "job.vxs";
  QStringList filters;
  ModalAnswerer answers({
      [&](QWidget* m) {
        auto* dialog = qobject_cast<QFileDialog*>(m);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        EnterPath(m, existing);
      },
      [&](QWidget* m) { EnterPath(m, existing); },  // the file exists: a question follows
      [](QWidget* m) { Press(m, QMessageBox::Yes); },
  });
  EXPECT_EQ(RequestFile("Select File to open", "Vexlarin Script(vxs):vxs;All Files:*", false, folder.path() + "/"),
            existing);
  EXPECT_EQ(filters, QStringList({"Vexlarin Script(vxs) (*.vxs)", "All Files (*)"}));
  EXPECT_EQ(RequestFile("Save", "Script:vxs", true, folder.path() + "/"), existing);
  EXPECT_TRUE(answers.AllAnswered());
}

// With a default suffix, a typed name without one is asked about, and returned, as
// the name with the suffix: the replace question sees the file that will be written.
TEST_F(RealDialogTest, SaveRequesterAddsTheDefaultSuffixBeforeItsReplaceQuestion) {
  folder.Write("walk.vxs", "x");
  QString question;
  {
    ModalAnswerer answers({
        [&](QWidget* m) { EnterPath(m, folder / "walk"); },
        [&](QWidget* m) {
          auto* box = qobject_cast<QMessageBox*>(m);
          ASSERT_NE(box, nullptr) << "the replace question was expected";
          question = box->text();
          Press(m, QMessageBox::Yes);
        },
    });
    EXPECT_EQ(RequestFile("Save Script File", "Script:vxs", true, folder.path() + "/", "vxs"), folder / "walk.vxs");
    EXPECT_TRUE(question.contains(QStringLiteral("walk.vxs"))) << question.toStdString();
    EXPECT_TRUE(answers.AllAnswered());
  }
  // A fresh answerer: right after the question closes, the requester is still the
  // modal window for a moment, and must not be taken for the next one.
  ModalAnswerer answers({[&](QWidget* m) { EnterPath(m, folder / "run"); }});  // no such file: no question
  EXPECT_EQ(RequestFile("Save Script File", "Script:vxs", true, folder.path() + "/", "vxs"), folder / "run.vxs");
  EXPECT_TRUE(answers.AllAnswered());
}

// The requester's own question would be about the name as typed; the one question
// asked is about the name the rule makes of it. "No", and Enter, leave the requester
// open for another name.
TEST_F(RealDialogTest, SaveRequesterAsksOnceAboutTheNameThatIsWritten) {
  folder.Write("run.v2", "typed name");
  folder.Write("run.v2.vxs", "written name");
  const SaveNameRule add_vxs = [](const std::string& chosen) { return chosen + ".vxs"; };
  QStringList questions;
  auto note = [&](QWidget* m) {
    auto* box = qobject_cast<QMessageBox*>(m);
    ASSERT_NE(box, nullptr) << "the replace question was expected";
    questions << box->text();
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No)) << "Enter keeps the file";
  };
  ModalAnswerer answers({
      [&](QWidget* m) { EnterPath(m, folder / "run.v2"); },
      [&](QWidget* m) {
        note(m);
        Press(m, QMessageBox::No);
      },
      [&](QWidget* m) {
        EXPECT_NE(qobject_cast<QFileDialog*>(m), nullptr) << "back in the requester";
        EnterPath(m, folder / "run.v2");
      },
      [&](QWidget* m) {
        note(m);
        Press(m, QMessageBox::Yes);
      },
  });
  EXPECT_EQ(RequestFile("Save Script File", "Script:vxs", true, folder.path() + "/", "vxs", add_vxs),
            folder / "run.v2");
  EXPECT_TRUE(answers.AllAnswered());
  EXPECT_EQ(questions, QStringList({"run.v2.vxs already exists.\nDo you want to replace it?",
                                    "run.v2.vxs already exists.\nDo you want to replace it?"}));
}

TEST_F(RealDialogTest, ReplaceQuestionIsPlainTextNamingTheWrittenFileAsShown) {
  for (const ReplaceQuestionCase& c : kReplaceQuestionCases) {
    SCOPED_TRACE(c.typed);
    folder.Write(c.written, "old");
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    ModalAnswerer answers({
        [&](QWidget* m) { EnterPath(m, folder / c.typed); },
        [&](QWidget* m) {
          auto* box = qobject_cast<QMessageBox*>(m);
          ASSERT_NE(box, nullptr) << "the replace question was expected";
          text = box->text();
          format = box->textFormat();
          Press(m, QMessageBox::Yes);
        },
    });
    EXPECT_NE(RequestFile("Save Script File", "Script:vxs", true, folder.path() + "/", "vxs", WithOneVxs), "");
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(text.toStdString(), ExpectedQuestion(folder, c));
    EXPECT_EQ(format, Qt::PlainText);
  }
}

// A new name longer than its folder takes is returned all the same, so that the
// caller's save fails and says so: the toolkit's dialog would stay open without a word.
TEST_F(RealDialogTest, SaveRequesterReturnsANameTooLongForTheSystem) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string(252, 'a'), "vxs"},  // too long only once the suffix is added
      {std::string(300, 'b'), ""},
  };
  for (const auto& [typed, suffix] : cases) {
    SCOPED_TRACE(suffix);
    const std::string chosen = folder / (suffix.empty() ? typed : typed + "." + suffix);
    ModalAnswerer answers({[&](QWidget* m) { EnterPath(m, folder / typed); }});
    EXPECT_EQ(RequestFile("Save Script File", "Script:vxs", true, folder.path() + "/", suffix), chosen);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(FileType(chosen), FILETYPE_NONE) << "nothing is written by the requester";
  }
}

TEST_F(RealDialogTest, CancelledRequestersGiveNothing) {
  ModalAnswerer answers({
      [](QWidget* m) { qobject_cast<QDialog*>(m)->reject(); },
      [](QWidget* m) { qobject_cast<QDialog*>(m)->reject(); },
  });
  EXPECT_EQ(RequestFile("Open", "*", false, folder.path()), "");
  EXPECT_EQ(RequestDir("Folder", folder.path()), "");
  EXPECT_TRUE(answers.AllAnswered());
}

TEST_F(RealDialogTest, FolderAndColourRequesters) {
  folder.MakeDir("sub");
  ModalAnswerer answers({
      [&](QWidget* m) { EnterPath(m, folder / "sub"); },
      [](QWidget* m) {
        auto* dialog = qobject_cast<QColorDialog*>(m);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->currentColor(), QColor(10, 20, 30));
        dialog->setCurrentColor(QColor(1, 2, 3));
        static_cast<QDialog*>(dialog)->accept();
      },
  });
  EXPECT_EQ(RequestDir("Folder", folder.path()), folder / "sub");
  EXPECT_TRUE(RequestColor(10, 20, 30));
  EXPECT_EQ(RequestedRed() * 65536 + RequestedGreen() * 256 + RequestedBlue(), 0x010203);
  EXPECT_TRUE(answers.AllAnswered());
}

// A window the program has just shown is not active yet in Qt's eyes (the window
// manager activates it later). A dialog opened right then must still belong to it:
// stacked with the window that only looks active, it would pull that one over it.
TEST_F(RealDialogTest, DialogsBelongToTheWindowJustBroughtForward) {
  Gadget* main = CreateWindow("Main", 10, 10, 300, 200, Desktop(), WINDOW_TITLEBAR);
  Gadget* progress = CreateWindow("Progress", 50, 50, 200, 100, Desktop(), WINDOW_TITLEBAR);
  HideGadget(progress);
  ActivateGadget(main);
  QApplication::processEvents();
  QStringList parents;
  auto note_parent = [&](QWidget* m) {
    parents << (m->parentWidget() ? m->parentWidget()->windowTitle() : QStringLiteral("none"));
  };
  ModalAnswerer answers({
      [&](QWidget* m) {
        note_parent(m);
        qobject_cast<QDialog*>(m)->reject();
      },
      [&](QWidget* m) {
        note_parent(m);
        Press(m, QMessageBox::Ok);
      },
  });
  ShowGadget(progress);
  EXPECT_EQ(RequestDir("Folder", folder.path()), "");
  HideGadget(progress);
  Notify("Done");
  EXPECT_TRUE(answers.AllAnswered());
  ASSERT_EQ(parents.size(), 2);
  EXPECT_EQ(parents[0], "Progress");
  EXPECT_NE(parents[1], "Progress") << "a hidden window is no dialog's parent";
  FreeGadget(progress);
  FreeGadget(main);
}

}  // namespace
