// Window menus: the menu bar, its menus and their items. Choosing an item with a tag
// raises EVENT_MENUACTION carrying the tag.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/gui/internal.h"

namespace {

// Allocates the menu gadget and links it both ways with its parent, but makes no Qt object, so
// CreateMenu must give it its qaction.
Gadget* NewMenuGadget(const std::string& text, int tag, Gadget* parent) {
  auto* g = new Gadget;
  g->kind = GadgetKind::Menu;
  g->text = text;
  g->tag = tag;
  g->parent = parent;
  parent->children.push_back(g);
  return g;
}

// An item that gets children becomes a submenu.
QMenu* MenuToHoldItems(Gadget* g) {
  // Made once: every item added later to the same gadget lands in this QMenu. The parent must
  // already be the menu bar or hold a QMenu itself.
  if (g->qmenu) return g->qmenu;
  QWidget* owner = g->parent->qmenubar ? static_cast<QWidget*>(g->parent->qmenubar.data())
                                       : static_cast<QWidget*>(g->parent->qmenu.data());
  auto* menu = new QMenu(ToQtCaption(g->text), owner);
  g->qmenu = menu;
  // An item that already has an entry in its parent menu turns that entry into a submenu when it
  // gets its first child.
  if (g->qaction) g->qaction->setMenu(menu);
  return menu;
}

}  // namespace

Gadget* WindowMenu(Gadget* window) { return window ? window->menubar : nullptr; }

Gadget* CreateMenu(const std::string& text, int tag, Gadget* parent) {
  if (!parent || (parent->kind != GadgetKind::MenuBar && parent->kind != GadgetKind::Menu)) return nullptr;
  Gadget* g = NewMenuGadget(text, tag, parent);
  if (parent->kind == GadgetKind::MenuBar) {
    // A menu of the bar gets its QMenu at once, and the bar's entry for it is the action.
    g->qaction = parent->qmenubar->addMenu(MenuToHoldItems(g));
  } else {
    QMenu* holder = MenuToHoldItems(parent);
    g->qaction = holder->addAction(ToQtCaption(text));
  }
  // Tag and qmenu are checked at each trigger, so an item that has since gained children, or has
  // tag 0, raises no event.
  QObject::connect(g->qaction, &QAction::triggered, g->qaction, [g] {
    if (g->tag != 0 && !g->qmenu) PushEvent(EVENT_MENUACTION, g, g->tag);
  });
  return g;
}

void UpdateWindowMenu(Gadget* window) {
  if (Gadget* bar = WindowMenu(window))
    if (bar->qmenubar) bar->qmenubar->update();
}
