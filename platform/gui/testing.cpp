// Input on the real Qt widget behind a gadget, as a user gives it, and a picture of
// a window. The events then come through the queue like in the running program.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QBuffer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextCursor>

#include "platform/files/files.h"
#include "platform/gui/internal.h"
#include "platform/gui/testing.h"

namespace {

// Delivers a left-button mouse event at once, at a point in widget coordinates. A press reports
// the left button as held and a release reports no button held, as Qt reports them after a real
// click.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos) {
  QPointF local(pos);
  QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// A press and a release at the same point, which a QAbstractButton takes as a click, so its
// clicked signal fires as it would for a user.
void MouseClick(QWidget* widget, QPoint pos) {
  SendMouse(widget, QEvent::MouseButtonPress, pos);
  SendMouse(widget, QEvent::MouseButtonRelease, pos);
}

// Check boxes and radios take clicks only on their box and caption.
QPoint ClickPoint(QAbstractButton* button) {
  // Push buttons, and any other button, are clicked at their centre.
  QStyle::SubElement element;
  if (qobject_cast<QCheckBox*>(button))
    element = QStyle::SE_CheckBoxClickRect;
  else if (qobject_cast<QRadioButton*>(button))
    element = QStyle::SE_RadioButtonClickRect;
  else
    return button->rect().center();
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  QRect area = button->style()->subElementRect(element, &option, button);
  // 4 pixels in from the left of the click area, at its vertical middle, which lies on the
  // indicator. When the style gives an empty area, the centre is used instead.
  return area.isEmpty() ? button->rect().center() : QPoint(area.left() + 4, area.center().y());
}

// Codes 27, 13, 9 and 8 become Escape, Return, Tab and Backspace. Lower-case letters become Qt's
// letter keys, which are the upper-case codes: 'q' (113) gives 81. Any other code passes through
// unchanged.
int QtKey(int key) {
  switch (key) {
    case KEY_ESCAPE:
      return Qt::Key_Escape;
    case 13:
      return Qt::Key_Return;
    case 9:
      return Qt::Key_Tab;
    case 8:
      return Qt::Key_Backspace;
    default:
      return (key >= 'a' && key <= 'z') ? key - 'a' + 'A' : key;
  }
}

// nullptr unless the gadget has an enabled line edit or plain text edit, so the key and paste
// helpers do nothing on disabled or other gadgets.
QWidget* EnabledTextWidget(Gadget* field) {
  if (!field || !field->widget || !field->widget->isEnabled()) return nullptr;
  QWidget* widget = field->widget.data();
  return qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ? widget : nullptr;
}

void PressAndRelease(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

// The first key combination that the platform binds to the standard action is sent without text,
// so the widget handles it as that shortcut.
void PressShortcut(QWidget* widget, QKeySequence::StandardKey which) {
  const QKeyCombination keys = QKeySequence(which)[0];
  PressAndRelease(widget, keys.key(), keys.keyboardModifiers(), QString());
}

}  // namespace

void ClickGadget(Gadget* g) {
  if (!g) return;
  if (auto* button = qobject_cast<QAbstractButton*>(g->widget.data())) MouseClick(button, ClickPoint(button));
  // Menu gadgets are chosen through their action; kinds other than buttons and menus are ignored.
  if (g->kind == GadgetKind::Menu) ChooseMenu(g);
}

void ClickTab(Gadget* tabber, int index) {
  if (!tabber) return;
  QTabBar* bar = TabBarOf(tabber);
  // An index outside the tabs is ignored; otherwise the tab's centre is clicked, as a user selects
  // it.
  if (!bar || index < 0 || index >= bar->count()) return;
  MouseClick(bar, bar->tabRect(index).center());
}

void TypeText(Gadget* field, const std::string& text) {
  if (!field) return;
  if (auto* line = qobject_cast<QLineEdit*>(field->widget.data())) {
    if (!line->isEnabled()) return;
    // The field gets the text it would hold after typing. setText does not emit textEdited, so
    // that signal is emitted here as a user's edit would emit it.
    line->setText(FoldedToOneLine(ToQt(text)));
    emit line->textEdited(line->text());
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(field->widget.data())) {
    if (!edit->isEnabled()) return;
    // Select everything and type over it, through the editor's own cursor.
    QTextCursor cursor = edit->textCursor();
    cursor.select(QTextCursor::Document);
    cursor.insertText(ToQt(text));
    // Hands the cursor back so the caret ends after the inserted text.
    edit->setTextCursor(cursor);
  }
}

void PressKeys(Gadget* field, const std::string& utf8) {
  QWidget* widget = EnabledTextWidget(field);
  if (!widget) return;
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A character beyond the first plane is one key with two UTF-16 units of text.
    const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    // Key_unknown with the character as text: the widget inserts the text as typed input.
    PressAndRelease(widget, Qt::Key_unknown, Qt::NoModifier, text.mid(i, units));
    i += units - 1;
  }
}

void PressPaste(Gadget* field, const std::string& utf8) {
  QWidget* widget = EnabledTextWidget(field);
  if (!widget) return;
  // Replaces whatever the system clipboard held, then pastes through the widget's own shortcut.
  QApplication::clipboard()->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  PressShortcut(widget, QKeySequence::Paste);
}

void PressUndo(Gadget* field) {
  if (QWidget* widget = EnabledTextWidget(field)) PressShortcut(widget, QKeySequence::Undo);
}

void PasteText(Gadget* field, const std::string& utf8) {
  QWidget* widget = EnabledTextWidget(field);
  if (!widget) return;
  // Everything is selected first, so the paste replaces the whole content.
  if (auto* line = qobject_cast<QLineEdit*>(widget))
    line->selectAll();
  else
    static_cast<QPlainTextEdit*>(widget)->selectAll();
  PressPaste(field, utf8);
}

void ChooseItem(Gadget* combo, int index) {
  if (!combo) return;
  auto* box = qobject_cast<QComboBox*>(combo->widget.data());
  if (!box || !box->isEnabled() || index < 0 || index >= box->count()) return;
  // setCurrentIndex does not emit activated, so activated is emitted by hand, as a user's choice
  // would emit it. Disabled boxes and out-of-range indexes are ignored.
  box->setCurrentIndex(index);
  emit box->activated(index);
}

void ChooseMenu(Gadget* item) {
  // trigger emits triggered, which the connection made in CreateMenu turns into EVENT_MENUACTION.
  // Disabled items are ignored.
  if (item && item->qaction && item->qaction->isEnabled()) item->qaction->trigger();
}

void CloseWindowBox(Gadget* window) {
  if (!window || !window->widget) return;
  QCloseEvent event;
  // The same event that the window's close box sends; the window's own handler decides what
  // happens.
  QApplication::sendEvent(window->widget, &event);
}

void ReleaseKey(Gadget* window, int key) {
  if (!window || !window->widget) return;
  // Goes to the focused control, as a real key release would, or to the window when nothing on it
  // has focus.
  QWidget* target = window->widget->focusWidget() ? window->widget->focusWidget() : window->widget.data();
  QKeyEvent event(QEvent::KeyRelease, QtKey(key), Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

bool GrabWindow(Gadget* window, const std::string& png_path) {
  if (!window || !window->widget) return false;
  QByteArray png;
  QBuffer buffer(&png);
  // The picture is encoded as PNG in memory first, so nothing is written when the grab or the
  // encoding fails.
  if (!buffer.open(QIODevice::WriteOnly) || !window->widget->grab().save(&buffer, "PNG")) return false;
  StreamPtr file = WriteFile(png_path);
  // True only when every byte is written and the file closes.
  return file && WriteBytes(*file, png.constData(), static_cast<size_t>(png.size())) == static_cast<size_t>(png.size()) &&
         CloseFile(file);
}
