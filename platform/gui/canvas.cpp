// Canvases with a back buffer, drawable pictures and the drawing calls. Drawing goes
// to the current canvas's back buffer; Flip shows it at once.
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "platform/gui/internal.h"
#include "platform/image/picture_file.h"

namespace {

class CanvasWidget : public QWidget {
 public:
  explicit CanvasWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
  void SetGadget(Gadget* g) { gadget_ = g; }
  Gadget* gadget() const { return gadget_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!gadget_) return;
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), gadget_->front, event->rect());
  }

 private:
  Gadget* gadget_ = nullptr;
};

// The pen holds its canvas by the widget: a canvas freed goes with its widget, and
// the pen then draws nowhere, with nothing to tell it.
struct Pen {
  QPointer<CanvasWidget> canvas;
  int r = 255, g = 255, b = 255;
};

Pen& CurrentPen() {
  static Pen pen;
  return pen;
}

Gadget* PenCanvas() { return CurrentPen().canvas ? CurrentPen().canvas->gadget() : nullptr; }

int Tinted(int channel, int tint) { return (channel * tint + 127) / 255; }

}  // namespace

void std::default_delete<Image>::operator()(Image* image) const { delete image; }

Gadget* CreateCanvas(int x, int y, int w, int h, Gadget* parent, int /*flags*/) {
  auto* widget = new CanvasWidget(ClientWidget(parent));
  Gadget* g = AttachGadget(GadgetKind::Canvas, widget, x, y, w, h, parent, 0);
  // Nothing is cleared before drawing; an undrawn canvas shows the window's colour.
  g->back = QImage(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
  g->back.fill(widget->palette().color(QPalette::Window));
  g->front = g->back.copy();
  widget->SetGadget(g);
  return g;
}

std::unique_ptr<Image> LoadImage(const std::string& path) {
  std::unique_ptr<Pixmap> pixels = LoadPictureFile(path);
  if (!pixels) return nullptr;
  auto image = std::make_unique<Image>();
  image->picture = QImage(reinterpret_cast<const uchar*>(pixels->pixels.data()), pixels->width, pixels->height,
                          static_cast<qsizetype>(pixels->width) * 4, QImage::Format_ARGB32)
                       .copy();
  return image;
}

int ImageWidth(const Image& image) { return image.picture.width(); }
int ImageHeight(const Image& image) { return image.picture.height(); }

void SetGraphics(Gadget* canvas) {
  const bool drawable = canvas && canvas->kind == GadgetKind::Canvas;
  CurrentPen().canvas = drawable ? static_cast<CanvasWidget*>(canvas->widget.data()) : nullptr;
}

void SetColor(int r, int g, int b) {
  CurrentPen().r = std::clamp(r, 0, 255);
  CurrentPen().g = std::clamp(g, 0, 255);
  CurrentPen().b = std::clamp(b, 0, 255);
}

// The tinted copy of a picture for the pen's colour, made once per colour change.
static const QImage& TintedPicture(const Image& image, int r, int g, int b) {
  const int tint = (r << 16) | (g << 8) | b;
  if (image.tint == tint) return image.tinted;
  QImage tinted = image.picture;  // Format_ARGB32, not premultiplied
  if (tint != 0xFFFFFF) {
    for (int row = 0; row < tinted.height(); ++row) {
      auto* line = reinterpret_cast<QRgb*>(tinted.scanLine(row));
      for (int col = 0; col < tinted.width(); ++col) {
        QRgb p = line[col];
        line[col] = qRgba(Tinted(qRed(p), r), Tinted(qGreen(p), g), Tinted(qBlue(p), b), qAlpha(p));
      }
    }
  }
  image.tinted = tinted.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  image.tint = tint;
  return image.tinted;
}

void DrawImage(const Image& image, int x, int y) {
  Gadget* canvas = PenCanvas();
  if (!canvas) return;
  const Pen& pen = CurrentPen();
  QPainter painter(&canvas->back);
  painter.drawImage(x, y, TintedPicture(image, pen.r, pen.g, pen.b));
}

void DrawText(const std::string& text, int x, int y) {
  Gadget* canvas = PenCanvas();
  if (!canvas) return;
  const Pen& pen = CurrentPen();
  QPainter painter(&canvas->back);
  // Solid pixels in exactly the current colour, as the drawn text of a game screen.
  QFont font = canvas->widget ? canvas->widget->font() : QFont();
  font.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(font);
  painter.setPen(QColor(pen.r, pen.g, pen.b));
  // Qt places text by its baseline; the caller gives the top.
  painter.drawText(x, y + painter.fontMetrics().ascent(), ToQt(text));
}

void Flip() {
  Gadget* canvas = PenCanvas();
  if (!canvas) return;
  // A redraw that changed no pixel shows nothing new: no copy, no repaint. The wizard
  // redraws its pictures twice for every event, 100 times a second when idle.
  if (canvas->front == canvas->back) return;
  canvas->front = canvas->back.copy();
  // Painted now: the program may block right after (a notice before a long wait).
  if (canvas->widget) canvas->widget->repaint();
}

uint32_t CanvasPixel(Gadget* canvas, int x, int y) {
  if (!canvas || !canvas->front.valid(x, y)) return 0;
  return canvas->front.pixel(x, y);
}
