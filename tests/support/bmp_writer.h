// BMP files written byte by byte, in the layouts a renderer may leave: a 40-byte info
// header, no compression, rows padded to four bytes. Header-only and free of project
// libraries, so that the stand-in programs and the benchmarks can use it too.
#pragma once

#include <cstdint>
#include <string>

namespace bmp_bytes {

inline void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

inline void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

}  // namespace bmp_bytes

// A BMP of 24 or 32 bits per pixel. argb(x, y) gives the colour of each pixel as
// 0xAARRGGBB, y 0 at the top; a 24-bit file leaves the alpha out, a 32-bit file stores
// it as the fourth byte. Rows are stored bottom-up, or top-down (a negative height).
template <class ArgbOf>
std::string MakeBmp(int width, int height, int bits, bool top_down, ArgbOf argb) {
  using bmp_bytes::Put16;
  using bmp_bytes::Put32;
  const int row_bytes = (width * bits / 8 + 3) & ~3;
  std::string b = "BM";
  Put32(b, static_cast<uint32_t>(54 + row_bytes * height));
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(width));
  Put32(b, static_cast<uint32_t>(top_down ? -height : height));
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(bits));
  Put32(b, 0);  // no compression
  Put32(b, static_cast<uint32_t>(row_bytes * height));
  for (int i = 0; i < 4; ++i) Put32(b, 0);
  b.reserve(b.size() + static_cast<size_t>(row_bytes) * height);
  for (int r = 0; r < height; ++r) {
    const int y = top_down ? r : height - 1 - r;
    const size_t row_start = b.size();
    for (int x = 0; x < width; ++x) {
      const uint32_t c = argb(x, y);
      b += static_cast<char>(c & 0xFF);
      b += static_cast<char>((c >> 8) & 0xFF);
      b += static_cast<char>((c >> 16) & 0xFF);
      if (bits == 32) b += static_cast<char>(c >> 24);
    }
    b.resize(row_start + static_cast<size_t>(row_bytes), '\0');
  }
  return b;
}
