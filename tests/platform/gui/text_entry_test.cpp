// Text fields and text areas: a character beyond Latin-1 that the user types, pastes,
// drops or commits through an input method enters as "?" within that same edit, so undo
// steps back through it exactly as a plain Qt widget does when "?" is typed, and every
// edit and every undo raises its one event.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/internal.h"
#include "platform/gui/gui.h"
#include "platform/gui/testing.h"

namespace {

enum class Kind { Field, Area };

const char* NameOf(Kind kind) { return kind == Kind::Field ? "text field" : "text area"; }

// What the widget shows, as UTF-8: the program's own reading would hide a character
// that was let in unchanged.
std::string Shown(Gadget* g) {
  if (auto* line = qobject_cast<QLineEdit*>(g->widget.data())) return line->text().toStdString();
  return static_cast<QPlainTextEdit*>(g->widget.data())->toPlainText().toStdString();
}

// The cursor and the other end of the selection (the cursor again when nothing is selected).
std::pair<int, int> CursorAndAnchor(Gadget* g) {
  if (auto* line = qobject_cast<QLineEdit*>(g->widget.data())) {
    const int cursor = line->cursorPosition();
    if (!line->hasSelectedText()) return {cursor, cursor};
    return {cursor, cursor == line->selectionStart() ? line->selectionEnd() : line->selectionStart()};
  }
  const QTextCursor cursor = static_cast<QPlainTextEdit*>(g->widget.data())->textCursor();
  return {cursor.position(), cursor.anchor()};
}

std::string Folded(const std::string& utf8) { return FoldedToLatin1(QString::fromStdString(utf8)).toStdString(); }

int DrainEvents() {
  int count = 0;
  while (PollEvent()) ++count;
  return count;
}

void PressKey(Gadget* g, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(g->widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(g->widget, &release);
}

struct Step {
  enum Action { Keys, Paste, Commit, Home, SelectThreeBack, CutAll } action;
  std::string utf8 = {};
};

void Perform(Gadget* g, const Step& step) {
  switch (step.action) {
    case Step::Keys:
      PressKeys(g, step.utf8);
      break;
    case Step::Paste:
      PressPaste(g, step.utf8);
      break;
    case Step::Commit: {
      QInputMethodEvent commit;
      commit.setCommitString(QString::fromStdString(step.utf8));
      QApplication::sendEvent(g->widget, &commit);
      break;
    }
    case Step::Home:
      PressKey(g, Qt::Key_Home);
      break;
    case Step::SelectThreeBack:
      for (int i = 0; i < 3; ++i) PressKey(g, Qt::Key_Left, Qt::ShiftModifier);
      break;
    case Step::CutAll:
      PressKey(g, Qt::Key_A, Qt::ControlModifier);
      PressKey(g, Qt::Key_X, Qt::ControlModifier);
      break;
  }
}

// The events a step raises: one per key that types, one per paste, commit or cut.
int EventsOf(const Step& step) {
  switch (step.action) {
    case Step::Keys:
      return static_cast<int>(QString::fromStdString(step.utf8).toUcs4().size());
    case Step::Paste:
    case Step::Commit:
    case Step::CutAll:
      return 1;
    default:
      return 0;
  }
}

// The shown text, then the text after each undo until undo changes nothing more.
struct UndoChain {
  std::vector<std::string> texts;
  std::vector<std::pair<int, int>> places;  // the cursor and anchor with each text
  std::vector<int> events;                  // raised by each undo, the last one (which changes nothing) included
};

UndoChain UndoAll(Gadget* g) {
  UndoChain chain{{Shown(g)}, {CursorAndAnchor(g)}, {}};
  for (int i = 0; i < 10; ++i) {
    PressUndo(g);
    chain.events.push_back(DrainEvents());
    if (Shown(g) == chain.texts.back()) break;
    chain.texts.push_back(Shown(g));
    chain.places.push_back(CursorAndAnchor(g));
  }
  return chain;
}

class TextEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win = CreateWindow("entry", 10, 10, 500, 400, Desktop(), WINDOW_TITLEBAR);
    FlushEvents();
  }
  void TearDown() override {
    FreeGadget(win);
    FlushEvents();
  }
  Gadget* Create(Kind kind) {
    return kind == Kind::Field ? CreateTextField(0, 0, 300, 20, win, 0) : CreateTextArea(0, 30, 300, 100, win, 0);
  }
  // The plain Qt widget of the same kind, for comparison; it raises no events.
  Gadget* CreatePlain(Kind kind) {
    QWidget* holder = ClientWidget(win);
    if (kind == Kind::Field) return AttachGadget(GadgetKind::TextField, new QLineEdit(holder), 0, 140, 300, 20, win, 0);
    return AttachGadget(GadgetKind::TextArea, new QPlainTextEdit(holder), 0, 170, 300, 100, win, 0);
  }
  Gadget* win = nullptr;
};

struct UndoCase {
  const char* name;
  std::vector<Step> steps;
  // What is shown after the steps and after each undo: what a plain Qt widget shows
  // for the same input with "?" typed instead.
  std::vector<std::string> field;
  std::vector<std::string> area;
};

const std::vector<UndoCase>& UndoCases() {
  static const std::vector<UndoCase> cases = {
      {"typed after typing",
       {{Step::Keys, "abc def"}, {Step::Keys, "\u010D"}},
       {"abc def?", ""},
       {"abc def?", ""}},
      {"typed after the cursor moved",
       {{Step::Keys, "abc def"}, {Step::Home}, {Step::Keys, "\u010D"}},
       {"?abc def", "abc def", ""},
       {"?abc def", "abc def", ""}},
      {"pasted after typing",
       {{Step::Keys, "abc def"}, {Step::Paste, " x \u010D y"}},
       {"abc def x ? y", "abc def", ""},
       {"abc def x ? y", "abc def", ""}},
      {"typed after a paste",
       {{Step::Keys, "ab"}, {Step::Paste, "\u010D"}, {Step::Keys, "cd"}},
       {"ab?cd", "ab?", "ab", ""},
       {"ab?cd", "ab", ""}},
      {"pasted over a selection made leftwards",
       {{Step::Keys, "abc def"}, {Step::SelectThreeBack}, {Step::Paste, "\u010D!"}, {Step::Keys, "z"}},
       {"abc ?!z", "abc ?!", "abc def", ""},
       {"abc ?!z", "abc def", ""}},
      {"pasted after everything was cut",
       {{Step::Keys, "abc"}, {Step::CutAll}, {Step::Paste, "\u010D\U0001F600"}},
       {"??", "", "abc", ""},
       {"??", "", "abc", ""}},
      // One "?" for each character, also for one that takes two UTF-16 units; a
      // thumb with a skin tone is two characters.
      {"beyond U+FFFF, typed and pasted",
       {{Step::Keys, "a\U0001F600"}, {Step::Paste, "\U0001F44D\U0001F3FD"}, {Step::Keys, "b"}},
       {"a???b", "a???", "a?", ""},
       {"a???b", "a?", ""}},
      {"committed by an input method",
       {{Step::Keys, "ab"}, {Step::Commit, "\u010D"}, {Step::Keys, "c"}},
       {"ab?c", ""},
       {"ab?c", "ab", ""}},
  };
  return cases;
}

TEST_F(TextEntryTest, UndoStepsBackAsIfTheQuestionMarksHadBeenTyped) {
  for (const UndoCase& c : UndoCases()) {
    for (Kind kind : {Kind::Field, Kind::Area}) {
      SCOPED_TRACE(std::string(NameOf(kind)) + ", " + c.name);
      Gadget* g = Create(kind);
      Gadget* plain = CreatePlain(kind);
      int events = 0;
      for (const Step& step : c.steps) {
        Perform(g, step);
        Perform(plain, {step.action, Folded(step.utf8)});
        events += EventsOf(step);
      }
      EXPECT_EQ(DrainEvents(), events) << "one event for each edit, nothing more";

      const UndoChain chain = UndoAll(g);
      const UndoChain plain_chain = UndoAll(plain);
      const std::vector<std::string>& expected = kind == Kind::Field ? c.field : c.area;
      EXPECT_EQ(chain.texts, expected);
      EXPECT_EQ(plain_chain.texts, expected) << "the plain Qt widget with \"?\" typed";
      EXPECT_EQ(chain.places, plain_chain.places) << "cursor and selection as in the plain Qt widget";
      std::vector<int> one_each(expected.size() - 1, 1);
      one_each.push_back(0);
      EXPECT_EQ(chain.events, one_each) << "each undo raises one event; an undo that changes nothing raises none";
      FreeGadget(g);
      FreeGadget(plain);
      FlushEvents();
    }
  }
}

// Whatever the program puts into a text field or text area is no step of the user's:
// undo takes back the user's typing after it and stops at the program's text, text
// and colours; nothing the user typed before it comes back.
TEST_F(TextEntryTest, UndoStopsAtWhatTheProgramPutIn) {
  struct Case {
    Kind kind;
    const char* name;
    void (*put)(Gadget*);
    const char* put_text;  // after "ab" typed by the user
  };
  const Case cases[] = {
      {Kind::Field, "SetGadgetText", [](Gadget* g) { SetGadgetText(g, "set"); }, "set"},
      {Kind::Area, "SetGadgetText", [](Gadget* g) { SetGadgetText(g, "set"); }, "set"},
      {Kind::Area, "SetTextAreaText of a range", [](Gadget* g) { SetTextAreaText(g, "X", 1, 0); }, "aXb"},
      {Kind::Area, "AddTextAreaText", [](Gadget* g) { AddTextAreaText(g, "\nc"); }, "ab\nc"},
      {Kind::Area, "FormatTextAreaText", [](Gadget* g) { FormatTextAreaText(g, 255, 0, 0, 0, 0, 2); }, "ab"},
      // A NUL the program puts in becomes a blank, as a pasted one does.
      {Kind::Area, "SetGadgetText with NULs", [](Gadget* g) { SetGadgetText(g, std::string("\0s\n\0t", 5)); },
       " s\n t"},
      {Kind::Area, "SetTextAreaText of a range with a NUL",
       [](Gadget* g) { SetTextAreaText(g, std::string("\0", 1), 1, 0); }, "a b"},
      {Kind::Area, "AddTextAreaText with a NUL", [](Gadget* g) { AddTextAreaText(g, std::string("\n\0c", 3)); },
       "ab\n c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.kind)) + ", " + c.name);
    Gadget* g = Create(c.kind);
    PressKeys(g, "ab");
    c.put(g);
    ASSERT_EQ(Shown(g), c.put_text);
    const int colour = c.kind == Kind::Area ? TextAreaCharColor(g, 0) : 0;
    PressKeys(g, "!");
    EXPECT_NE(Shown(g), c.put_text);
    for (int i = 0; i < 5; ++i) PressUndo(g);
    EXPECT_EQ(Shown(g), c.put_text);
    if (c.kind == Kind::Area) {
      EXPECT_EQ(TextAreaCharColor(g, 0), colour);
    }
    FreeGadget(g);
    FlushEvents();
  }
}

void PasteFromContextMenu(Gadget* g) {
  QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), g->widget->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(g->widget, &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* paste = nullptr;
  for (QAction* action : menu->actions())
    if (action->text().startsWith(QStringLiteral("&Paste"))) paste = action;
  ASSERT_NE(paste, nullptr);
  paste->trigger();
  menu->close();
}

// A drop at the start of the text; some sources offer the text as Markdown first.
void Drop(Gadget* g, const QString& text, bool markdown_first) {
  QWidget* target = g->widget;
  if (auto* edit = qobject_cast<QPlainTextEdit*>(target)) target = edit->viewport();
  QMimeData data;
  if (markdown_first) data.setData(QStringLiteral("text/markdown"), ("**" + text + "**").toUtf8());
  data.setText(text);
  QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  EXPECT_TRUE(drop.isAccepted());
}

// A middle click right of the text's one line, in the bottom half of a text area.
void MiddleClickAtTheEnd(Gadget* g) {
  QWidget* target = g->widget;
  if (auto* edit = qobject_cast<QPlainTextEdit*>(target)) target = edit->viewport();
  const QPointF at(target->width() - 5, target->height() - 5);
  const QPointF global = target->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// The ways in besides typing, each from the clipboard, the selection, a drag or an
// input method. Pastes and commits land after the text there, drops before it.
struct WayIn {
  const char* name;
  void (*enter)(Gadget*, const std::string& utf8);
  bool at_start;
};

std::vector<WayIn> WaysIn() {
  std::vector<WayIn> ways = {
      {"Ctrl+V", PressPaste, false},
      {"Shift+Insert",
       [](Gadget* g, const std::string& utf8) {
         QApplication::clipboard()->setText(QString::fromStdString(utf8));
         PressKey(g, Qt::Key_Insert, Qt::ShiftModifier);
       },
       false},
      {"context menu",
       [](Gadget* g, const std::string& utf8) {
         QApplication::clipboard()->setText(QString::fromStdString(utf8));
         PasteFromContextMenu(g);
       },
       false},
      {"input method",
       [](Gadget* g, const std::string& utf8) { Perform(g, {Step::Commit, utf8}); },
       false},
      {"drop", [](Gadget* g, const std::string& utf8) { Drop(g, QString::fromStdString(utf8), false); }, true},
      {"drop offering Markdown first",
       [](Gadget* g, const std::string& utf8) { Drop(g, QString::fromStdString(utf8), true); },
       true},
  };
  // Only where the system has a selection (X11), not on the offscreen platform.
  if (QApplication::clipboard()->supportsSelection())
    ways.push_back({"middle click",
                    [](Gadget* g, const std::string& utf8) {
                      QApplication::clipboard()->setText(QString::fromStdString(utf8), QClipboard::Selection);
                      MiddleClickAtTheEnd(g);
                    },
                    false});
  return ways;
}

// Enters the text by one way in after "ab", and gives back what is shown then; checks
// that it was one edit with one event, which one undo takes back.
std::string EnterAfterAb(Gadget* g, const WayIn& way, const std::string& utf8) {
  SetGadgetText(g, "ab");
  PressKey(g, Qt::Key_End);
  way.enter(g, utf8);
  const std::string shown = Shown(g);
  EXPECT_EQ(DrainEvents(), 1);
  PressUndo(g);
  EXPECT_EQ(Shown(g), "ab");
  return shown;
}

TEST_F(TextEntryTest, EveryWayInTakesTheTextAsOneEdit) {
  for (const WayIn& way : WaysIn()) {
    for (Kind kind : {Kind::Field, Kind::Area}) {
      SCOPED_TRACE(std::string(NameOf(kind)) + ", " + way.name);
      Gadget* g = Create(kind);
      EXPECT_EQ(EnterAfterAb(g, way, "x \u010D"), way.at_start ? "x ?ab" : "abx ?");
      FreeGadget(g);
      FlushEvents();
    }
  }
}

// A text field holds one line, so a job written from it keeps its lines: every way in
// turns each line break (CR LF, CR or LF) into a blank, in the same one edit.
TEST_F(TextEntryTest, TextFieldTakesLineBreaksAsBlanks) {
  for (const WayIn& way : WaysIn()) {
    SCOPED_TRACE(way.name);
    Gadget* g = Create(Kind::Field);
    const std::string text = "p\r\nFormat=BMP\rx\n\u010D";
    EXPECT_EQ(EnterAfterAb(g, way, text), way.at_start ? "p Format=BMP x ?ab" : "abp Format=BMP x ?");
    FreeGadget(g);
    FlushEvents();
  }

  // Nor does the program put a break into a field; a key's line break is a command,
  // which enters nothing.
  Gadget* g = Create(Kind::Field);
  SetGadgetText(g, "a\r\nb\nc");
  EXPECT_EQ(TextFieldText(g), "a b c");
  PressKeys(g, "\n\r");
  PressKey(g, Qt::Key_Return);
  EXPECT_EQ(TextFieldText(g), "a b c");
}

// A NUL would end a line read back, so every way in turns it into a blank, in the
// same one edit; a text area keeps its line breaks. A key that gives a NUL enters
// nothing, as Qt enters no control code typed.
TEST_F(TextEntryTest, NulsEnterAsBlanks) {
  const std::string text = std::string("p\0q\nr\0", 6) + "\u010D";
  for (const WayIn& way : WaysIn()) {
    for (Kind kind : {Kind::Field, Kind::Area}) {
      SCOPED_TRACE(std::string(NameOf(kind)) + ", " + way.name);
      Gadget* g = Create(kind);
      const std::string entered = kind == Kind::Field ? "p q r ?" : "p q\nr ?";
      EXPECT_EQ(EnterAfterAb(g, way, text), way.at_start ? entered + "ab" : "ab" + entered);
      PressKeys(g, std::string("\0", 1));
      EXPECT_EQ(Shown(g), "ab");
      FreeGadget(g);
      FlushEvents();
    }
  }
}

}  // namespace
