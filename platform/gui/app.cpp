// Start-up of the toolkit: the application object, its font and style, the program's
// arguments, the message-box caption, the application-wide Escape watch and the
// signal of a file-size limit.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>

#include "platform/gui/internal.h"
#include "platform/text.h"

namespace {

std::vector<std::string>& StoredArgs() {
  static std::vector<std::string> args;
  return args;
}

QString& AppTitleStore() {
  static QString title;
  return title;
}

// Releasing Escape in any window of the program is a key-up event for that window.
class EscapeWatch : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->isAutoRepeat()) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    // A widget that ignores the release passes it on to its parent; taking it here
    // makes one release one event.
    PushEvent(EVENT_KEYUP, GadgetOfWidget(widget->window()), KEY_ESCAPE);
    return true;
  }
};

// Fusion, a little tighter: a row of long step captions must fit one window width and
// a check box's caption the fixed width of its box.
class CompactStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    switch (metric) {
      case PM_TabBarTabHSpace:
        return 16;
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing:
        return 2;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, which would end the
// program and lose the edit. Caught, the write fails with EFBIG instead and the save
// fails as any other. Caught by a handler that does nothing rather than ignored: an
// ignored signal would stay ignored in the programs started from here, a handler
// ends at their exec.
void OnFileTooLarge(int) {}

void CatchFileTooLarge() {
  struct sigaction action = {};
  action.sa_handler = OnFileTooLarge;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace

void InitPlatform(int& argc, char** argv) {
  CatchFileTooLarge();
  if (QApplication::instance()) return;
  // The arguments as the system split them, before Qt takes out its own options.
  StoredArgs().assign(argv, argv + argc);
  static QApplication* app = new QApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setStyle(new CompactStyle(QStyleFactory::create("Fusion")));
  // One small font so the captions fit the fixed pixel layout of the windows: sized
  // in pixels, like the layout, and a little narrower than the plain face.
  QFont font("DejaVu Sans");
  font.setPixelSize(10);
  font.setStretch(QFont::SemiCondensed);
  QApplication::setFont(font);
  app->installEventFilter(new EscapeWatch);
}

void SetAppTitle(const std::string& title) { AppTitleStore() = ToQt(title); }

QString AppTitleQt() { return AppTitleStore(); }

std::vector<std::string> AppArgs() {
  if (!StoredArgs().empty()) return StoredArgs();
  // Not started through InitPlatform: the kernel's copy of the command line.
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::string one;
  for (char c : all) {
    if (c == '\0') {
      args.push_back(one);
      one.clear();
    } else {
      one += c;
    }
  }
  return args;
}

QString ToQt(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

QString FoldedToLatin1(const QString& s) {
  if (std::none_of(s.begin(), s.end(), BeyondLatin1)) return s;
  QString folded;
  folded.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (!BeyondLatin1(s[i])) {
      folded += s[i];
      continue;
    }
    folded += QLatin1Char('?');
    // A character beyond U+FFFF takes two UTF-16 units; it is still one character.
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
  }
  return folded;
}

std::string FromQt(const QString& s) {
  // A character beyond Latin-1 becomes "?": its low 8 bits could be any byte, CR
  // and LF among them, and would end a script line in the middle of a field.
  const QByteArray bytes = FoldedToLatin1(s).toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString FoldedToOneLine(const QString& s) { return ToQt(OneLine(FromQt(s))); }

QString FoldedForTextArea(const QString& s) { return ToQt(NulsAsBlanks(FromQt(s))); }

QString ToQtCaption(const std::string& s) {
  QString q = ToQt(s);
  q.replace(QLatin1Char('&'), QLatin1String("&&"));
  return q;
}

namespace {

QPointer<QWidget>& BroughtForward() {
  static QPointer<QWidget> window;
  return window;
}

}  // namespace

void NoteBroughtForward(QWidget* window) { BroughtForward() = window; }

// A dialog is stacked with its parent: parented to a window that is still active
// only in Qt's eyes (the main window, while the progress window is on its way to the
// front), it would pull that window over the one the program has just shown.
QWidget* DialogParent() {
  QWidget* w = QApplication::activeModalWidget();
  if (!w && BroughtForward() && BroughtForward()->isVisible()) w = BroughtForward();
  if (!w) w = QApplication::activeWindow();
  return w;
}
