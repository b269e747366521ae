// Multi-line text areas. Positions count characters and every line break is one
// character, which matches QTextDocument's own positions (one per block separator).
// The layer's own edits are guarded so that only the user's typing raises events, and
// they are no steps of the user's undo history.
#include <QAbstractTextDocumentLayout>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/gui/internal.h"
#include "platform/text.h"

namespace {

constexpr int kTextAreaWordWrap = 1;
constexpr int kUnitsLines = 2;

QPlainTextEdit* EditOf(Gadget* g) { return g ? qobject_cast<QPlainTextEdit*>(g->widget.data()) : nullptr; }

// Runs an edit of the program's own: it raises no event, and the undo history starts
// again after it, as after QLineEdit::setText. Undo would otherwise take apart a text
// the program loaded line by line, and a user's older step would no longer fit the text.
template <typename F>
void ProgramEdit(Gadget* area, F&& change) {
  bool was = area->programmatic;
  area->programmatic = true;
  QTextDocument* doc = EditOf(area)->document();
  doc->setUndoRedoEnabled(false);  // also empties both stacks
  change(doc);
  doc->setUndoRedoEnabled(true);
  area->programmatic = was;
}

// A text the program puts in, as the area holds it: a NUL, at which a line read back
// would end, becomes a blank, as one the user pastes does; the length stays.
QString HeldText(const std::string& text) { return ToQt(NulsAsBlanks(text)); }

int LengthOf(QTextDocument* doc) { return doc->characterCount() - 1; }

int LineStart(QTextDocument* doc, int line) {
  if (line <= 0) return 0;
  QTextBlock block = doc->findBlockByNumber(line);
  return block.isValid() ? block.position() : LengthOf(doc);
}

// A range in the given units as character positions, clamped to the text.
void CharRange(QTextDocument* doc, int pos, int length, int units, int& from, int& to) {
  int total = LengthOf(doc);
  if (units == kUnitsLines) {
    from = LineStart(doc, pos);
    to = length < 0 ? total : LineStart(doc, pos + length);
  } else {
    from = pos;
    to = length < 0 ? total : pos + length;
  }
  from = std::clamp(from, 0, total);
  to = std::clamp(to, from, total);
}

// The document's text with every break as LF. toPlainText would turn U+00A0 into a
// blank, so the raw text is read and only the separators are mapped.
QString RawText(QTextDocument* doc) {
  QString text = doc->toRawText();
  for (QChar& c : text)
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = QLatin1Char('\n');
  return text;
}

}  // namespace

Gadget* CreateTextArea(int x, int y, int w, int h, Gadget* parent, int style) {
  QPlainTextEdit* edit = NewTextAreaWidget(ClientWidget(parent));
  edit->setLineWrapMode((style & kTextAreaWordWrap) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  edit->setTabChangesFocus(false);
  Gadget* g = AttachGadget(GadgetKind::TextArea, edit, x, y, w, h, parent, style);
  QObject::connect(edit->document(), &QTextDocument::contentsChange, edit, [g] {
    if (!g->programmatic) PushEvent(EVENT_GADGETACTION, g, 0);
  });
  return g;
}

void SetWholeTextAreaText(Gadget* g, const std::string& text) {
  QPlainTextEdit* edit = EditOf(g);
  if (!edit) return;
  // Replaced through a cursor in one edit block: setPlainText would lay out a long
  // line several times over. The new text starts plain.
  ProgramEdit(g, [&](QTextDocument* doc) {
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.setPosition(0);
    cursor.setPosition(LengthOf(doc), QTextCursor::KeepAnchor);
    cursor.insertText(HeldText(text), QTextCharFormat());
    cursor.endEditBlock();
  });
}

std::string WholeTextAreaText(Gadget* g) {
  QPlainTextEdit* edit = EditOf(g);
  return edit ? FromQt(RawText(edit->document())) : std::string();
}

void SetTextAreaText(Gadget* area, const std::string& text, int pos, int length, int units) {
  QPlainTextEdit* edit = EditOf(area);
  if (!edit) return;
  if (pos == 0 && length < 0) {
    SetWholeTextAreaText(area, text);
    return;
  }
  int from = 0, to = 0;
  CharRange(edit->document(), pos, length, units, from, to);
  ProgramEdit(area, [&](QTextDocument* doc) {
    QTextCursor cursor(doc);
    // Inside an edit block the cursor does not lay out the line to find its x.
    cursor.beginEditBlock();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.insertText(HeldText(text));
    cursor.endEditBlock();
  });
}

void AddTextAreaText(Gadget* area, const std::string& text) {
  QPlainTextEdit* edit = EditOf(area);
  if (!edit) return;
  // Through a cursor at the end: appendPlainText would start a new paragraph.
  ProgramEdit(area, [&](QTextDocument* doc) {
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(HeldText(text));
    cursor.endEditBlock();
  });
}

std::string TextAreaText(Gadget* area, int pos, int length, int units) {
  QPlainTextEdit* edit = EditOf(area);
  if (!edit) return "";
  int from = 0, to = 0;
  CharRange(edit->document(), pos, length, units, from, to);
  return FromQt(RawText(edit->document()).mid(from, to - from));
}

int TextAreaLen(Gadget* area) {
  QPlainTextEdit* edit = EditOf(area);
  return edit ? LengthOf(edit->document()) : 0;
}

int TextAreaChar(Gadget* area, int line) {
  QPlainTextEdit* edit = EditOf(area);
  return edit ? LineStart(edit->document(), line) : 0;
}

void FormatTextAreaText(Gadget* area, int r, int g, int b, int flags, int pos, int length, int units) {
  QPlainTextEdit* edit = EditOf(area);
  if (!edit) return;
  int from = 0, to = 0;
  CharRange(edit->document(), pos, length, units, from, to);
  if (from == to) return;
  QTextCharFormat format;
  format.setForeground(QColor(r & 0xFF, g & 0xFF, b & 0xFF));
  format.setFontWeight((flags & 1) ? QFont::Bold : QFont::Normal);
  format.setFontItalic((flags & 2) != 0);
  ProgramEdit(area, [&](QTextDocument* doc) {
    QTextCursor cursor(doc);
    // Inside an edit block the cursor does not lay out the line to find its x.
    cursor.beginEditBlock();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
    cursor.endEditBlock();
  });
}

int TextAreaCharColor(Gadget* area, int pos) {
  QPlainTextEdit* edit = EditOf(area);
  if (!edit) return 0;
  QColor color = edit->palette().color(QPalette::Text);
  QTextBlock block = edit->document()->findBlock(pos);
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    QTextFragment fragment = it.fragment();
    if (!fragment.contains(pos)) continue;
    QTextCharFormat format = fragment.charFormat();
    if (format.hasProperty(QTextFormat::ForegroundBrush)) color = format.foreground().color();
    break;
  }
  return static_cast<int>(color.rgb() & 0xFFFFFF);
}

void SetTextAreaColor(Gadget* area, int r, int g, int b, bool background) {
  QPlainTextEdit* edit = EditOf(area);
  if (!edit) return;
  QPalette palette = edit->palette();
  QColor color(r & 0xFF, g & 0xFF, b & 0xFF);
  for (auto group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, background ? QPalette::Base : QPalette::Text, color);
  edit->setPalette(palette);
}

// Suspending the repaint alone is not enough: the view answers every change that the
// document's layout reports by measuring the lines it shows, and a line of megabytes
// takes seconds to lay out. While locked the layout reports nothing; on unlocking the
// view hears once that the document changed, and lays out what it shows once.
void LockTextArea(Gadget* area) {
  QPlainTextEdit* edit = EditOf(area);
  if (!edit) return;
  edit->setUpdatesEnabled(false);
  edit->document()->documentLayout()->blockSignals(true);
}

void UnlockTextArea(Gadget* area) {
  QPlainTextEdit* edit = EditOf(area);
  if (!edit) return;
  QAbstractTextDocumentLayout* layout = edit->document()->documentLayout();
  layout->blockSignals(false);
  emit layout->documentSizeChanged(layout->documentSize());
  emit layout->update();
  edit->setUpdatesEnabled(true);
}
