// Pixel images: loaded from picture files, encoded as PNG through libpng (which
// gives an exact zlib level).
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "platform/files/files.h"
#include "platform/image/picture_file.h"
#include "platform/image/picture_size.h"
#include "platform/image/pixmap.h"

std::unique_ptr<Pixmap> LoadPixmap(const std::string& path) { return LoadPictureFile(path); }

std::unique_ptr<Pixmap> CreatePixmap(int width, int height) {
  if (!PictureSizeAcceptable(width, height)) return nullptr;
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
  const bool encoded = EncodePng(file.get(), p.pixels.data(), p.width, p.height, std::clamp(level, 0, 9), row.data());
  // A failed encode drops the stream unclosed, so what libpng wrote before its error
  // never takes the old page's place.
  if (!encoded || StreamFailed(*file)) return false;
  return CloseFile(file);
}
