// The image room of the toolkit layer: pixel images; it uses the files room only.
// 32-bit pictures loaded from BMP (by the layer's own decoder) or any other format
// the toolkit decodes, created empty, read and written pixel by pixel, and saved as
// PNG through libpng.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A non-premultiplied 32-bit image; pixels are ARGB values (alpha in bits 24-31).
struct Pixmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // row-major, top row first
};

// A BMP, through the layer's own decoder, or any other format the toolkit decodes;
// nullptr when it cannot be loaded or leaves a pixel undefined (see README.md).
std::unique_ptr<Pixmap> LoadPixmap(const std::string& path);
std::unique_ptr<Pixmap> CreatePixmap(int width, int height);
inline uint32_t ReadPixel(const Pixmap& p, int x, int y) {
  return p.pixels[static_cast<size_t>(y) * p.width + x];
}
inline void WritePixel(Pixmap& p, int x, int y, uint32_t argb) {
  p.pixels[static_cast<size_t>(y) * p.width + x] = argb;
}
// PNG, 8 bits per channel, RGBA, not interlaced, zlib level 0 to 9 (clamped).
// False when the file cannot be written or libpng reports an error.
bool SavePixmapPNG(const Pixmap& p, const std::string& path, int level);
