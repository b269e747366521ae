// Private to the gui room: what a Gadget is on Qt, the event queue's
// entry point and the 8-bit text crossing.
#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/gui/gui.h"

class QAction;
class QMenu;
class QMenuBar;

enum class GadgetKind {
  Desktop,
  Window,
  Panel,
  Tabber,
  Label,
  Button,
  TextField,
  TextArea,
  ComboBox,
  ProgBar,
  Canvas,
  MenuBar,
  Menu,  // a menu of the menu bar, or an item of a menu
};

struct Gadget {
  GadgetKind kind = GadgetKind::Panel;
  int style = 0;
  Gadget* parent = nullptr;
  std::vector<Gadget*> children;

  QPointer<QWidget> widget;  // the outer widget (the whole window, box, strip, ...)
  QPointer<QWidget> client;  // where children go; positions are relative to it

  int x = 0, y = 0, w = 0, h = 0;  // as the program gave them
  std::string text;                // caption as given (buttons, panels, menus)
  int layout[4] = {0, 0, 0, 0};

  // The layer's own changes must not look like the user's (text areas, tabs).
  bool programmatic = false;

  // Window.
  Gadget* menubar = nullptr;
  // Menu bar, menu and menu item.
  QPointer<QMenuBar> qmenubar;
  QPointer<QMenu> qmenu;      // set when the gadget holds items
  QPointer<QAction> qaction;  // the entry in its parent (menu bar or menu)
  int tag = 0;

  // Progress bar.
  double progress = 0.0;

  // Canvas: drawing goes to back, the widget shows front.
  QImage back;
  QImage front;
};

struct Image {
  QImage picture;  // QImage::Format_ARGB32 (not premultiplied)
  // The picture as last drawn, tinted and premultiplied for fast blitting; the wizard
  // draws the same pictures with the same tint many times a second.
  mutable QImage tinted;
  mutable int tint = -1;  // 0xRRGGBB of tinted, -1 when not made yet
};

// Latin-1 both ways; a character beyond Latin-1 becomes one "?".
QString ToQt(const std::string& s);
std::string FromQt(const QString& s);
// A UTF-16 unit that no 8-bit text can hold (a surrogate among them).
inline bool BeyondLatin1(QChar c) { return c.unicode() > 0xFF; }
// What FromQt makes of a text, still as a QString: one "?" for each character beyond
// Latin-1, also for one beyond U+FFFF that takes two UTF-16 units.
QString FoldedToLatin1(const QString& s);
// What a text field holds of a text: folded to Latin-1, then on one line (OneLine).
QString FoldedToOneLine(const QString& s);
// What a text area holds of a text: folded to Latin-1, each NUL a blank (NulsAsBlanks).
QString FoldedForTextArea(const QString& s);
// A caption for a widget that treats "&" as a mnemonic: shown as given.
QString ToQtCaption(const std::string& s);
// A message as the user reads it, with the file names in it as the file system names
// them: each valid UTF-8 sequence as the character it encodes, every other byte as its
// Latin-1 character (so a name typed into a field reads as it was typed).
QString ToQtUtf8OrLatin1(const std::string& s);

// The event queue.
void PushEvent(int id, Gadget* source, int data);
// Drops queued events (and the current event's source) that point at g.
void ForgetEventSource(Gadget* g);

// The gadget behind a widget (set on every window and control), or nullptr.
Gadget* GadgetOfWidget(const QWidget* w);
void TagWidget(QWidget* w, Gadget* g);

// Puts a new gadget under its parent: records the geometry and places the widget in
// the parent's client area.
Gadget* AttachGadget(GadgetKind kind, QWidget* widget, int x, int y, int w, int h, Gadget* parent,
                     int style);
// The Qt parent for a control created on g (its client area).
QWidget* ClientWidget(Gadget* parent);

// The row of tabs of a tab strip.
class QTabBar;
QTabBar* TabBarOf(Gadget* tabber);

// The title of message boxes.
QString AppTitleQt();
// The parent for modal dialogs: the open modal dialog, else the window that the
// program brought forward last while it is still shown, else the active window.
QWidget* DialogParent();
// Remembers a window that the program has just shown or activated: the window
// manager activates it only later, and a dialog opened meanwhile must belong to it.
void NoteBroughtForward(QWidget* window);

// The widgets behind a text field and a text area. Whatever the user types, pastes or
// drops enters them with each character beyond Latin-1 already turned into "?", and a
// NUL (in a text field also a line break) into a blank, as one edit for undo.
class QLineEdit;
class QPlainTextEdit;
QLineEdit* NewTextFieldWidget(QWidget* parent);
QPlainTextEdit* NewTextAreaWidget(QWidget* parent);

// Text-area hooks used by the generic gadget calls.
void SetWholeTextAreaText(Gadget* g, const std::string& text);
std::string WholeTextAreaText(Gadget* g);
