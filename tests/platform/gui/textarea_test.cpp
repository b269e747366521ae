// Text areas: 8-bit round trip, appending, ranges, line starts, colours, bulk loads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <chrono>

#include "platform/gui/internal.h"
#include "platform/gui/gui.h"
#include "platform/gui/testing.h"

namespace {

class TextAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win = CreateWindow("text", 10, 10, 500, 400, Desktop(), WINDOW_TITLEBAR);
    area = CreateTextArea(0, 0, 480, 300, win, 0);
    FlushEvents();
  }
  void TearDown() override {
    FreeGadget(win);
    FlushEvents();
  }
  Gadget* win = nullptr;
  Gadget* area = nullptr;
};

TEST_F(TextAreaTest, EveryByteButNulAndCrSurvivesSetAndGet) {
  std::string all;
  for (int c = 1; c < 256; ++c)
    if (c != '\r') all += static_cast<char>(c);
  std::string text = all + "\n" + all + "\n\n" + all;  // breaks, an empty line, no break at the end
  SetGadgetText(area, text);
  EXPECT_EQ(GadgetText(area), text);
  EXPECT_EQ(TextAreaText(area), text);
  EXPECT_EQ(TextAreaLen(area), static_cast<int>(text.size()));
  // U+00A0 stays itself (a plain-text reading would make it a blank).
  EXPECT_EQ(TextAreaText(area, static_cast<int>(all.find('\xA0')), 1), "\xA0");

  SetTextAreaText(area, "");
  AddTextAreaText(area, text);
  EXPECT_EQ(TextAreaText(area), text);
  EXPECT_EQ(PollEvent(), 0) << "the program's edits raise nothing";

  // Typed or pasted characters beyond Latin-1 read as "?", never as a line break
  // (U+010A would give "\n" by its low 8 bits), and positions still match.
  static_cast<QPlainTextEdit*>(area->widget.data())->setPlainText(QStringLiteral("a\u010Ab\u010Dc\u00E9"));
  EXPECT_EQ(TextAreaText(area), "a?b?c\xE9");
  EXPECT_EQ(TextAreaText(area, 4, 2), "c\xE9");
}

// What a text area shows is what the program gets and saves: characters beyond
// Latin-1 turn into "?" as they are pasted or typed, and nothing else moves.
TEST_F(TextAreaTest, ShowsWhatItGives) {
  auto* edit = static_cast<QPlainTextEdit*>(area->widget.data());
  PasteText(area, "Light=\u010D\u010Ax\nFooter=\u00E9\U0001F600.");
  EXPECT_EQ(edit->toPlainText(), QStringLiteral("Light=??x\nFooter=\u00E9?."));
  EXPECT_EQ(TextAreaText(area), "Light=??x\nFooter=\xE9?.");
  EXPECT_EQ(PollEvent(), EVENT_GADGETACTION) << "the paste is the user's edit";
  EXPECT_EQ(PollEvent(), 0) << "the turning into \"?\" raises nothing of its own";

  QTextCursor cursor = edit->textCursor();
  cursor.setPosition(6);
  edit->setTextCursor(cursor);
  edit->setFocus();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u20AC"));
  QApplication::sendEvent(edit, &key);
  EXPECT_EQ(TextAreaText(area), "Light=???x\nFooter=\xE9?.");
  EXPECT_EQ(edit->textCursor().position(), 7) << "the cursor stays after what was typed";
  FlushEvents();
}

TEST_F(TextAreaTest, AddAppendsWithoutABreak) {
  SetTextAreaText(area, "ab");
  AddTextAreaText(area, "cd");
  AddTextAreaText(area, "\nef\n");
  AddTextAreaText(area, "g");
  EXPECT_EQ(TextAreaText(area), "abcd\nef\ng");
  EXPECT_EQ(TextAreaLen(area), 9);
}

TEST_F(TextAreaTest, RangesReplaceAndRead) {
  struct Case {
    int pos, length;
    const char* insert;
    const char* result;
  } cases[] = {
      {0, 0, ">", ">one\ntwo"},      {3, 1, " ", "one two"},          {4, 3, "2", "one\n2"},
      {4, TEXTAREA_ALL, "", "one\n"}, {0, TEXTAREA_ALL, "new", "new"}, {7, 0, "!", "one\ntwo!"},
  };
  for (const Case& c : cases) {
    SetGadgetText(area, "one\ntwo");
    SetTextAreaText(area, c.insert, c.pos, c.length);
    EXPECT_EQ(TextAreaText(area), c.result) << c.pos << "," << c.length;
  }
  SetGadgetText(area, "one\ntwo");
  EXPECT_EQ(TextAreaText(area, 2, 3), "e\nt");
  EXPECT_EQ(TextAreaText(area, 4), "two");
}

TEST_F(TextAreaTest, LineStarts) {
  SetGadgetText(area, "a\n\nccc\nd");
  const int starts[] = {0, 2, 3, 7};
  for (int line = 0; line < 4; ++line) EXPECT_EQ(TextAreaChar(area, line), starts[line]) << line;
  EXPECT_EQ(TextAreaChar(area, 9), TextAreaLen(area)) << "past the last line: the end";
}

TEST_F(TextAreaTest, FormattedRangesAndTextColour) {
  SetTextAreaColor(area, 255, 255, 255, true);
  SetTextAreaColor(area, 0, 0, 0, false);
  SetGadgetText(area, "red\nblue\nplain");
  FormatTextAreaText(area, 255, 0, 0, 0, TextAreaChar(area, 0), 3);
  FormatTextAreaText(area, 0, 0, 255, 1, TextAreaChar(area, 1), 4);
  const std::pair<int, int> expected[] = {{0, 0xFF0000}, {2, 0xFF0000}, {4, 0x0000FF}, {7, 0x0000FF}, {9, 0x000000}};
  for (auto [pos, colour] : expected) EXPECT_EQ(TextAreaCharColor(area, pos), colour) << pos;
  EXPECT_EQ(TextAreaText(area), "red\nblue\nplain") << "formatting keeps the text";

  SetTextAreaColor(area, 0, 128, 0, false);
  EXPECT_EQ(TextAreaCharColor(area, 9), 0x008000) << "unformatted text takes the text colour";
  EXPECT_EQ(TextAreaCharColor(area, 0), 0xFF0000);

  // A new text starts plain, also where the old one was coloured.
  SetGadgetText(area, "new");
  EXPECT_EQ(TextAreaCharColor(area, 0), 0x008000);
  SetTextAreaText(area, "", 0, TEXTAREA_ALL);
  AddTextAreaText(area, "added");
  EXPECT_EQ(TextAreaCharColor(area, 0), 0x008000);
  EXPECT_EQ(PollEvent(), 0);
}

TEST_F(TextAreaTest, BulkLoadWhileLockedIsFast) {
  auto start = std::chrono::steady_clock::now();
  LockTextArea(area);
  SetTextAreaText(area, "", 0, TEXTAREA_ALL, TEXTAREA_CHARS);
  const int lines = 10000;
  for (int n = 0; n < lines; ++n) {
    std::string line = (n % 3 ? "; comment line " : "key=value ") + std::to_string(n);
    AddTextAreaText(area, line + "\n");
    FormatTextAreaText(area, n % 3 ? 0 : 200, 0, 0, 0, TextAreaChar(area, n), static_cast<int>(line.size()));
  }
  UnlockTextArea(area);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 10.0);
  EXPECT_EQ(TextAreaChar(area, lines), TextAreaLen(area));
  EXPECT_EQ(TextAreaText(area, TextAreaChar(area, 9998), 4), "; co");
  EXPECT_EQ(TextAreaText(area, TextAreaChar(area, 9999)), "key=value 9999\n");
  EXPECT_EQ(TextAreaCharColor(area, TextAreaChar(area, 9998)), 0x000000);
  EXPECT_EQ(TextAreaCharColor(area, TextAreaChar(area, 9999)), 0xC80000);
}

// While locked the view hears nothing of the edits; unlocking must bring it up to date
// (its scroll range here), both when the text grows and when it shrinks.
TEST_F(TextAreaTest, UnlockedViewCatchesUpWithEditsMadeWhileLocked) {
  QScrollBar* bar = qobject_cast<QPlainTextEdit*>(area->widget.data())->verticalScrollBar();
  ShowGadget(win);
  LockTextArea(area);
  for (int n = 0; n < 300; ++n) AddTextAreaText(area, "line " + std::to_string(n) + "\n");
  EXPECT_EQ(bar->maximum(), 0) << "the view is not told while locked";
  UnlockTextArea(area);
  EXPECT_GT(bar->maximum(), 200);
  bar->setValue(bar->maximum());

  LockTextArea(area);
  SetTextAreaText(area, "", 0, TEXTAREA_ALL);
  AddTextAreaText(area, "short\n");
  UnlockTextArea(area);
  EXPECT_EQ(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(TextAreaText(area), "short\n");
  EXPECT_EQ(PollEvent(), 0) << "the layer's own edits raise no event";
}

}  // namespace
