// Labels, buttons (push, check box, radio, cancel), text fields, combo boxes and
// progress bars, and the item lists of combo boxes and tab strips. Only the user's
// actions raise events: the signals used are the user-only ones.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <algorithm>
#include <limits>

#include "platform/gui/internal.h"

namespace {

// The bar's whole range: a value from 0 to 1 is shown in thousandths, so 0.4567 becomes 456.7 +
// 0.5 = 457.2, cut to 457 steps.
constexpr int kProgressSteps = 1000;

// Radios that share a parent form a group: the clicked one stays on, the others go off.
void SelectRadioOfGroup(Gadget* g) {
  // Radios are made with Qt's own exclusivity off, so the group is kept here by gadget siblings:
  // the clicked one is set on, then every other radio button under the same parent gadget is set
  // off. Without a parent only the clicked one changes.
  if (auto* button = qobject_cast<QAbstractButton*>(g->widget.data())) button->setChecked(true);
  if (!g->parent) return;
  for (Gadget* sibling : g->parent->children) {
    if (sibling == g || sibling->kind != GadgetKind::Button || sibling->style != BUTTON_RADIO) continue;
    if (auto* other = qobject_cast<QAbstractButton*>(sibling->widget.data())) other->setChecked(false);
  }
}

}  // namespace

// The text is kept as given in the gadget, so GadgetText returns these bytes rather than the text
// Qt shows.
Gadget* CreateLabel(const std::string& text, int x, int y, int w, int h, Gadget* parent, int style) {
  auto* label = new QLabel(ClientWidget(parent));
  label->setTextFormat(Qt::PlainText);
  // One line, cut at the label's edge: a wrapped second line would peep out below.
  label->setWordWrap(false);
  label->setText(ToQtUtf8OrLatin1(text));  // a message: file names as the system names them
  label->setAlignment(Qt::AlignTop | ((style & LABEL_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft));
  if (style & LABEL_SUNKENFRAME) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Gadget* g = AttachGadget(GadgetKind::Label, label, x, y, w, h, parent, style);
  g->text = text;
  return g;
}

Gadget* CreateButton(const std::string& text, int x, int y, int w, int h, Gadget* parent, int style) {
  QWidget* holder = ClientWidget(parent);
  QAbstractButton* button = nullptr;
  // Any style other than check box or radio makes a push button.
  switch (style) {
    case BUTTON_CHECKBOX:
      button = new QCheckBox(holder);
      break;
    case BUTTON_RADIO:
      button = new QRadioButton(holder);
      // Grouping is done by SelectRadioOfGroup over gadget siblings instead of by Qt over the
      // holder widget.
      button->setAutoExclusive(false);
      break;
    default: {
      auto* push = new QPushButton(holder);
      // Not made the default button on focus, so Enter in a dialog does not press it.
      push->setAutoDefault(false);
      button = push;
      break;
    }
  }
  button->setText(ToQtCaption(text));
  Gadget* g = AttachGadget(GadgetKind::Button, button, x, y, w, h, parent, style);
  g->text = text;
  // The event carries the state after the click: 0 or 1 for a check box, always 1 for a radio,
  // since the group is set first, and 0 for a push button, which cannot be checked.
  QObject::connect(button, &QAbstractButton::clicked, button, [g] {
    if (g->programmatic) return;
    if (g->style == BUTTON_RADIO) SelectRadioOfGroup(g);
    PushEvent(EVENT_GADGETACTION, g, ButtonState(g));
  });
  return g;
}

Gadget* CreateTextField(int x, int y, int w, int h, Gadget* parent, int style) {
  QLineEdit* field = NewTextFieldWidget(ClientWidget(parent));
  // Lifts Qt's limit on the field's length, so a long text set or typed is not cut.
  field->setMaxLength(std::numeric_limits<int>::max());
  Gadget* g = AttachGadget(GadgetKind::TextField, field, x, y, w, h, parent, style);
  // textEdited comes only from typing, never from setText, so the event, with data 0, marks a
  // user's edit.
  QObject::connect(field, &QLineEdit::textEdited, field, [g] {
    if (!g->programmatic) PushEvent(EVENT_GADGETACTION, g, 0);
  });
  return g;
}

Gadget* CreateComboBox(int x, int y, int w, int h, Gadget* parent) {
  auto* combo = new QComboBox(ClientWidget(parent));
  combo->setEditable(false);
  combo->setMaxVisibleItems(20);
  Gadget* g = AttachGadget(GadgetKind::ComboBox, combo, x, y, w, h, parent, 0);
  // Raised when the user picks an item, even the one already chosen; the data is the picked index.
  QObject::connect(combo, &QComboBox::activated, combo, [g](int index) {
    if (!g->programmatic) PushEvent(EVENT_GADGETACTION, g, index);
  });
  return g;
}

Gadget* CreateProgBar(int x, int y, int w, int h, Gadget* parent) {
  auto* bar = new QProgressBar(ClientWidget(parent));
  bar->setRange(0, kProgressSteps);
  bar->setValue(0);
  bar->setTextVisible(false);
  return AttachGadget(GadgetKind::ProgBar, bar, x, y, w, h, parent, 0);
}

// The clamped value is kept as it is, so ProgBarValue returns it unrounded, not the bar's step.
void UpdateProgBar(Gadget* bar, double value) {
  if (!bar) return;
  value = std::clamp(value, 0.0, 1.0);
  bar->progress = value;
  if (auto* qt = qobject_cast<QProgressBar*>(bar->widget.data())) qt->setValue(static_cast<int>(value * kProgressSteps + 0.5));
}

double ProgBarValue(Gadget* bar) { return bar ? bar->progress : 0.0; }

void AddGadgetItem(Gadget* g, const std::string& text, int flags) {
  if (!g) return;
  // The flag marks the change as the program's for every handler that checks it, for as long as
  // the item is added.
  g->programmatic = true;
  if (auto* combo = qobject_cast<QComboBox*>(g->widget.data())) {
    int index = combo->count();
    combo->addItem(ToQt(text));
    // A combo box starts with nothing chosen; only the default item is preselected.
    if (flags & GADGETITEM_DEFAULT)
      combo->setCurrentIndex(index);
    else if (index == 0)
      combo->setCurrentIndex(-1);
  } else if (QTabBar* bar = TabBarOf(g)) {
    int index = bar->addTab(ToQtCaption(text));
    if (flags & GADGETITEM_DEFAULT) bar->setCurrentIndex(index);
  }
  g->programmatic = false;
}

int CountGadgetItems(Gadget* g) {
  if (!g) return 0;
  if (auto* combo = qobject_cast<QComboBox*>(g->widget.data())) return combo->count();
  if (QTabBar* bar = TabBarOf(g)) return bar->count();
  return 0;
}

int SelectedGadgetItem(Gadget* g) {
  if (!g) return -1;
  if (auto* combo = qobject_cast<QComboBox*>(g->widget.data())) return combo->currentIndex();
  if (QTabBar* bar = TabBarOf(g)) return bar->currentIndex();
  return -1;
}

// An index out of range clears a combo box's choice but leaves a tab strip as it was.
void SelectGadgetItem(Gadget* g, int index) {
  if (!g) return;
  g->programmatic = true;
  if (auto* combo = qobject_cast<QComboBox*>(g->widget.data())) {
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
  } else if (QTabBar* bar = TabBarOf(g)) {
    if (index >= 0 && index < bar->count()) bar->setCurrentIndex(index);
  }
  g->programmatic = false;
}

void SetButtonState(Gadget* g, int state) {
  if (!g) return;
  auto* button = qobject_cast<QAbstractButton*>(g->widget.data());
  // A push button has no state to set and is left alone.
  if (!button || !button->isCheckable()) return;
  g->programmatic = true;
  button->setChecked(state != 0);
  g->programmatic = false;
}

int ButtonState(Gadget* g) {
  if (!g) return 0;
  auto* button = qobject_cast<QAbstractButton*>(g->widget.data());
  return button && button->isChecked() ? 1 : 0;
}
