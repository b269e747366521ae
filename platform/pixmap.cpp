// Pixel images: decoding through Qt's image readers, PNG encoding through libpng
// (which gives an exact zlib level).
#include <png.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "platform/platform.h"

namespace {

// Larger pictures are refused before anything is decoded: a broken or hostile
// header must not cost a huge allocation.
constexpr qint64 kMaxPixels = qint64(1) << 26;  // 8192 x 8192
constexpr int kMaxSide = 32767;
constexpr int kAllocationLimitMB = 512;

bool SizeAcceptable(qint64 w, qint64 h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels; }

uint32_t Little(const QByteArray& b, int at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return v;
}

// Qt decodes a BMP whose pixel rows were cut off (a renderer stopped half-way) as
// a picture with blank rows; such a page is refused instead. Only uncompressed
// layouts have a size known in advance; anything else is left to the decoder.
bool BmpTruncated(QFile& file) {
  QByteArray head = file.peek(34);
  if (head.size() < 26 || !head.startsWith("BM")) return false;
  uint32_t offset = Little(head, 10, 4);
  uint32_t header_size = Little(head, 14, 4);
  qint64 width, height, bits;
  if (header_size == 12) {  // the old OS/2 header
    width = Little(head, 18, 2);
    height = Little(head, 20, 2);
    bits = Little(head, 24, 2);
  } else if (header_size >= 40 && head.size() >= 34) {
    width = static_cast<int32_t>(Little(head, 18, 4));
    height = static_cast<int32_t>(Little(head, 22, 4));
    bits = Little(head, 28, 2);
    uint32_t compression = Little(head, 30, 4);
    if (compression != 0 && compression != 3 && compression != 6) return false;  // plain RGB, bit fields, alpha bit fields
  } else {
    return false;
  }
  if (height < 0) height = -height;
  if (width <= 0 || bits <= 0 || !SizeAcceptable(width, height)) return false;  // left to the decoder and the size check
  qint64 row_bytes = (width * bits + 31) / 32 * 4;
  return file.size() < static_cast<qint64>(offset) + row_bytes * height;
}

}  // namespace

std::unique_ptr<Pixmap> LoadPixmap(const std::string& path) {
  // Only a regular file: a folder fails anyway, and a pipe named like a page would
  // block the read forever.
  if (FileType(path) != FILETYPE_FILE) return nullptr;
  QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
  if (!file.open(QIODevice::ReadOnly) || BmpTruncated(file)) return nullptr;
  QImageReader reader(&file);
  reader.setAllocationLimit(kAllocationLimitMB);
  if (!reader.canRead()) return nullptr;
  QSize announced = reader.size();
  if (announced.isValid() && !SizeAcceptable(announced.width(), announced.height())) return nullptr;
  QImage image = reader.read();
  if (image.isNull() || !SizeAcceptable(image.width(), image.height())) return nullptr;
  image = image.convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return nullptr;

  auto p = std::make_unique<Pixmap>();
  p->width = image.width();
  p->height = image.height();
  p->pixels.resize(static_cast<size_t>(p->width) * p->height);
  for (int y = 0; y < p->height; ++y)
    memcpy(&p->pixels[static_cast<size_t>(y) * p->width], image.constScanLine(y), static_cast<size_t>(p->width) * 4);
  return p;
}

std::unique_ptr<Pixmap> CreatePixmap(int width, int height) {
  if (width <= 0 || height <= 0 || !SizeAcceptable(width, height)) return nullptr;
  auto p = std::make_unique<Pixmap>();
  p->width = width;
  p->height = height;
  p->pixels.assign(static_cast<size_t>(width) * height, 0u);
  return p;
}

namespace {

// libpng reports errors through this callback; the jump goes back into
// EncodePng, whose frame holds only plain pointers and integers.
void PngError(png_structp png, png_const_charp) {
  longjmp(*static_cast<jmp_buf*>(png_get_error_ptr(png)), 1);
}

void PngWarning(png_structp, png_const_charp) {}

// The encoded bytes go through the layer's own output stream, so a PNG is opened by
// the same rules as every other written file.
void PngWrite(png_structp png, png_bytep data, size_t length) {
  auto* stream = static_cast<Stream*>(png_get_io_ptr(png));
  if (WriteBytes(*stream, reinterpret_cast<const char*>(data), length) != length) png_error(png, "write failed");
}

void PngFlush(png_structp) {}

// Writes the image to an open stream. `row` is a caller-owned buffer of width * 4
// bytes. Nothing with a destructor lives here, so longjmp may leave it safely.
bool EncodePng(Stream* file, const uint32_t* pixels, int width, int height, int level, unsigned char* row) {
  jmp_buf jump;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &jump, PngError, PngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(jump)) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, file, PngWrite, PngFlush);
  png_set_compression_level(png, level);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint32_t* src = pixels + static_cast<size_t>(y) * width;
    unsigned char* out = row;
    for (int x = 0; x < width; ++x, out += 4) {
      uint32_t argb = src[x];
      out[0] = static_cast<unsigned char>(argb >> 16);
      out[1] = static_cast<unsigned char>(argb >> 8);
      out[2] = static_cast<unsigned char>(argb);
      out[3] = static_cast<unsigned char>(argb >> 24);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool SavePixmapPNG(const Pixmap& p, const std::string& path, int level) {
  if (p.width <= 0 || p.height <= 0 || p.pixels.size() < static_cast<size_t>(p.width) * p.height) return false;
  if (path.empty()) return false;
  StreamPtr file = WriteFile(path);
  if (!file) return false;
  std::vector<unsigned char> row(static_cast<size_t>(p.width) * 4);
  bool ok = EncodePng(file.get(), p.pixels.data(), p.width, p.height, std::clamp(level, 0, 9), row.data());
  if (StreamFailed(*file)) ok = false;
  if (!CloseFile(file)) ok = false;
  return ok;
}
