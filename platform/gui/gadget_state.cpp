// What every gadget has: its text, enabled and shown state, focus, geometry, parent.
// Setting any of them from the program raises no event.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>

#include "platform/gui/internal.h"

// The stored text is always updated with the bytes as given, also for kinds with no text shown;
// GadgetText returns it for every kind that has no live text of its own.
void SetGadgetText(Gadget* g, const std::string& text) {
  if (!g) return;
  g->programmatic = true;
  switch (g->kind) {
    case GadgetKind::Window:
      g->widget->setWindowTitle(ToQt(text));
      break;
    case GadgetKind::Label:
      static_cast<QLabel*>(g->widget.data())->setText(ToQtUtf8OrLatin1(text));
      break;
    case GadgetKind::Button:
      // Captions go through ToQtCaption, so an "&" is shown as itself instead of marking a
      // shortcut.
      static_cast<QAbstractButton*>(g->widget.data())->setText(ToQtCaption(text));
      break;
    case GadgetKind::TextField: {
      // Setting the same text again would still repaint the field; the wizard sets the
      // image size on every event. A field holds one line, whoever sets it.
      auto* field = static_cast<QLineEdit*>(g->widget.data());
      // Folded through FromQt, so a character beyond Latin-1 becomes "?" as it would on reading
      // the field back.
      const QString line = FoldedToOneLine(ToQt(text));
      if (field->text() != line) {
        field->setText(line);
        field->setCursorPosition(0);  // a text set by the program shows from its start
      }
      break;
    }
    case GadgetKind::TextArea:
      SetWholeTextAreaText(g, text);
      break;
    case GadgetKind::Panel:
      if (auto* box = qobject_cast<QGroupBox*>(g->widget.data())) box->setTitle(ToQtCaption(text));
      break;
    case GadgetKind::Menu:
      if (g->qaction) g->qaction->setText(ToQtCaption(text));
      if (g->qmenu) g->qmenu->setTitle(ToQtCaption(text));
      break;
    default:
      break;
  }
  g->text = text;
  g->programmatic = false;
}

// Windows, text fields, text areas and combo boxes are read from the widget, so the user's edits
// and choices are seen; a combo box with nothing chosen gives its current text, which is empty.
std::string GadgetText(Gadget* g) {
  if (!g) return "";
  switch (g->kind) {
    case GadgetKind::Window:
      return FromQt(g->widget->windowTitle());
    case GadgetKind::TextField:
      return FromQt(static_cast<QLineEdit*>(g->widget.data())->text());
    case GadgetKind::TextArea:
      return WholeTextAreaText(g);
    case GadgetKind::ComboBox:
      return FromQt(static_cast<QComboBox*>(g->widget.data())->currentText());
    default:
      return g->text;
  }
}

std::string TextFieldText(Gadget* g) { return GadgetText(g); }

// A menu item is enabled through its action, a widget gadget through its widget; a gadget with
// both has both changed.
void EnableGadget(Gadget* g) {
  if (!g) return;
  if (g->widget) g->widget->setEnabled(true);
  if (g->qaction) g->qaction->setEnabled(true);
}

void DisableGadget(Gadget* g) {
  if (!g) return;
  if (g->widget) g->widget->setEnabled(false);
  if (g->qaction) g->qaction->setEnabled(false);
}

void SetGadgetEnabled(Gadget* g, bool enabled) {
  if (enabled)
    EnableGadget(g);
  else
    DisableGadget(g);
}

bool GadgetDisabled(Gadget* g) {
  if (!g) return false;
  // WA_ForceDisabled is set only by disabling this widget itself, so a gadget disabled only
  // because its window or panel is counts as enabled here.
  if (g->widget) return g->widget->testAttribute(Qt::WA_ForceDisabled);
  if (g->qaction) return !g->qaction->isEnabled();
  return false;
}

void ShowGadget(Gadget* g) {
  if (!g || !g->widget) return;
  g->widget->show();
  // A window shown is also raised, activated and noted for DialogParent, so a dialog opened next
  // stacks on it and not on the window Qt still thinks active.
  if (g->kind == GadgetKind::Window) {
    g->widget->raise();
    g->widget->activateWindow();
    NoteBroughtForward(g->widget);
  }
}

void HideGadget(Gadget* g) {
  if (g && g->widget) g->widget->hide();
}

bool GadgetHidden(Gadget* g) { return g && g->widget && g->widget->isHidden(); }

void ActivateGadget(Gadget* g) {
  if (!g || !g->widget) return;
  if (g->kind == GadgetKind::Window) {
    g->widget->raise();
    g->widget->activateWindow();
    NoteBroughtForward(g->widget);
  } else {
    g->widget->setFocus(Qt::OtherFocusReason);
  }
}

void RedrawGadget(Gadget* g) {
  if (g && g->widget) g->widget->repaint();
}

int GadgetX(Gadget* g) {
  if (!g || !g->widget) return 0;
  // A window's place is read from Qt, since the user may move it; any other gadget returns the
  // place it was given.
  return g->kind == GadgetKind::Window ? g->widget->pos().x() : g->x;
}

int GadgetY(Gadget* g) {
  if (!g || !g->widget) return 0;
  return g->kind == GadgetKind::Window ? g->widget->pos().y() : g->y;
}

int GadgetWidth(Gadget* g) {
  if (!g) return 0;
  // The desktop's size is the primary screen's, 0 where Qt has no screen.
  if (g->kind == GadgetKind::Desktop) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
  }
  return g->w;
}

int GadgetHeight(Gadget* g) {
  if (!g) return 0;
  if (g->kind == GadgetKind::Desktop) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
  }
  return g->h;
}

Gadget* GadgetGroup(Gadget* g) {
  if (!g) return nullptr;
  // A top-level window's group is the desktop gadget, never null.
  if (g->kind == GadgetKind::Window && !g->parent) return Desktop();
  return g->parent;
}

void SetGadgetLayout(Gadget* g, int left, int right, int top, int bottom) {
  if (!g) return;
  // Stored in the order left, right, top, bottom; nothing here moves the gadget.
  g->layout[0] = left;
  g->layout[1] = right;
  g->layout[2] = top;
  g->layout[3] = bottom;
}
