// The desktop, windows, panels and tab strips: the gadgets that hold others, each
// with a client area that its children's positions are relative to. Also the
// bookkeeping shared by every gadget: attaching and freeing.
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QMenuBar>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <algorithm>

#include "platform/gui/internal.h"

namespace {

// The frame of the platform the layouts were drawn for: 3 pixels a side and a
// 26-pixel title bar; its menu bar took 20 pixels more.
constexpr int kFrameSide = 3;
constexpr int kTitleBar = 26;
constexpr int kMenuBarHeight = 20;

const char* const kGadgetProperty = "vx_gadget";

// A window's close box asks the program; the window stays until the program acts.
class WindowWidget : public QWidget {
 public:
  WindowWidget(QWidget* parent, Qt::WindowFlags flags, Gadget* g) : QWidget(parent, flags), gadget_(g) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    PushEvent(EVENT_WINDOWCLOSE, gadget_, 0);
  }

 private:
  Gadget* gadget_;
};

Gadget* NewGadget(GadgetKind kind, int x, int y, int w, int h, Gadget* parent, int style) {
  auto* g = new Gadget;
  g->kind = kind;
  g->x = x;
  g->y = y;
  g->w = w;
  g->h = h;
  g->style = style;
  g->parent = parent;
  if (parent) parent->children.push_back(g);
  return g;
}

// A client widget filling rect of its holder.
QWidget* NewClient(QWidget* holder, const QRect& rect) {
  auto* client = new QWidget(holder);
  client->setGeometry(rect);
  client->show();
  return client;
}

int TabRowHeight(QTabBar* bar) {
  // The row's height for the font in use: measured with one tab, removed again.
  int index = bar->addTab(QStringLiteral("Xg"));
  int height = bar->sizeHint().height();
  bar->removeTab(index);
  return height;
}

void DeleteQtParts(Gadget* g) {
  for (Gadget* child : g->children) DeleteQtParts(child);
  // A menu owns its own entry in the menu bar, so it goes first.
  delete g->qmenu.data();
  delete g->qaction.data();
  delete g->widget.data();
}

void ForgetAndDelete(Gadget* g) {
  for (Gadget* child : g->children) ForgetAndDelete(child);
  ForgetEventSource(g);
  delete g;
}

void MarkProgrammatic(Gadget* g) {
  g->programmatic = true;
  for (Gadget* child : g->children) MarkProgrammatic(child);
}

}  // namespace

Gadget* GadgetOfWidget(const QWidget* w) {
  if (!w) return nullptr;
  return reinterpret_cast<Gadget*>(w->property(kGadgetProperty).value<quintptr>());
}

void TagWidget(QWidget* w, Gadget* g) { w->setProperty(kGadgetProperty, QVariant::fromValue(reinterpret_cast<quintptr>(g))); }

QWidget* ClientWidget(Gadget* parent) {
  if (!parent || parent->kind == GadgetKind::Desktop) return nullptr;
  return parent->client ? parent->client.data() : parent->widget.data();
}

Gadget* AttachGadget(GadgetKind kind, QWidget* widget, int x, int y, int w, int h, Gadget* parent, int style) {
  Gadget* g = NewGadget(kind, x, y, w, h, parent, style);
  g->widget = widget;
  TagWidget(widget, g);
  widget->setGeometry(x, y, std::max(0, w), std::max(0, h));
  widget->show();
  return g;
}

Gadget* Desktop() {
  static Gadget desktop = [] {
    Gadget d;
    d.kind = GadgetKind::Desktop;
    return d;
  }();
  return &desktop;
}

Gadget* CreateWindow(const std::string& title, int x, int y, int w, int h, Gadget* parent, int style) {
  if (parent == Desktop()) parent = nullptr;
  Qt::WindowFlags flags = Qt::Window;
  int client_w = w, client_h = h;
  if (style & WINDOW_TITLEBAR) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
    client_w = w - 2 * kFrameSide;
    client_h = h - kTitleBar - kFrameSide;
  } else {
    flags |= Qt::FramelessWindowHint;
  }
  int menu_h = (style & WINDOW_MENU) ? kMenuBarHeight : 0;
  client_w = std::max(1, client_w);
  client_h = std::max(1, client_h - menu_h);

  Gadget* g = NewGadget(GadgetKind::Window, x, y, w, h, parent, style);
  QWidget* owner = parent ? parent->widget.data() : nullptr;
  auto* window = new WindowWidget(owner ? owner->window() : nullptr, flags, g);
  g->widget = window;
  TagWidget(window, g);
  window->setWindowTitle(ToQt(title));
  window->setFixedSize(client_w, client_h + menu_h);
  window->move(x, y);
  if (menu_h) {
    auto* bar = new QMenuBar(window);
    bar->setNativeMenuBar(false);
    bar->setGeometry(0, 0, client_w, menu_h);
    Gadget* m = NewGadget(GadgetKind::MenuBar, 0, 0, client_w, menu_h, g, 0);
    m->widget = bar;
    m->qmenubar = bar;
    g->menubar = m;
  }
  g->client = NewClient(window, QRect(0, menu_h, client_w, client_h));
  window->show();
  return g;
}

Gadget* CreatePanel(int x, int y, int w, int h, Gadget* parent, int style, const std::string& caption) {
  QWidget* holder = ClientWidget(parent);
  Gadget* g = nullptr;
  if (style == PANEL_GROUP) {
    auto* box = new QGroupBox(ToQtCaption(caption), holder);
    g = AttachGadget(GadgetKind::Panel, box, x, y, w, h, parent, style);
    g->client = NewClient(box, box->contentsRect());
  } else if (style == 1 || style == 2) {  // sunken or raised border
    auto* frame = new QFrame(holder);
    frame->setFrameStyle(QFrame::Panel | (style == 1 ? QFrame::Sunken : QFrame::Raised));
    g = AttachGadget(GadgetKind::Panel, frame, x, y, w, h, parent, style);
    g->client = NewClient(frame, frame->contentsRect());
  } else {
    g = AttachGadget(GadgetKind::Panel, new QWidget(holder), x, y, w, h, parent, style);
  }
  g->text = caption;
  return g;
}

Gadget* CreateTabber(int x, int y, int w, int h, Gadget* parent) {
  // A row of tabs with our own client area below it; the pages are the program's.
  auto* strip = new QWidget(ClientWidget(parent));
  Gadget* g = AttachGadget(GadgetKind::Tabber, strip, x, y, w, h, parent, 0);
  auto* bar = new QTabBar(strip);
  bar->setObjectName(QStringLiteral("tabs"));
  bar->setDrawBase(false);
  bar->setExpanding(false);
  bar->setUsesScrollButtons(true);
  bar->setFocusPolicy(Qt::StrongFocus);
  g->programmatic = true;
  int row = TabRowHeight(bar);
  g->programmatic = false;
  bar->setGeometry(0, 0, w, row);
  bar->show();
  auto* frame = new QFrame(strip);
  frame->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
  frame->setGeometry(0, row, w, std::max(0, h - row));
  frame->show();
  g->client = NewClient(frame, frame->contentsRect());
  bar->raise();
  // Qt signals a change of tab also when the layer itself adds or selects one.
  QObject::connect(bar, &QTabBar::currentChanged, bar, [g](int index) {
    if (!g->programmatic && index >= 0) PushEvent(EVENT_GADGETACTION, g, index);
  });
  return g;
}

QTabBar* TabBarOf(Gadget* g) { return g->widget ? g->widget->findChild<QTabBar*>(QStringLiteral("tabs")) : nullptr; }

void FreeGadget(Gadget* g) {
  if (!g || g->kind == GadgetKind::Desktop) return;
  if (g->parent) {
    auto& siblings = g->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), g), siblings.end());
    if (g->parent->menubar == g) g->parent->menubar = nullptr;
  }
  MarkProgrammatic(g);
  DeleteQtParts(g);
  ForgetAndDelete(g);
}

int ClientWidth(Gadget* g) {
  if (!g) return 0;
  if (g->kind == GadgetKind::Desktop) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 0;
  }
  if (g->client) return g->client->width();
  return g->w;
}

int ClientHeight(Gadget* g) {
  if (!g) return 0;
  if (g->kind == GadgetKind::Desktop) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 0;
  }
  if (g->client) return g->client->height();
  return g->h;
}
