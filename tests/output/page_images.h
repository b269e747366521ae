// Small page images for the output tests: BMP files written byte by byte in the
// layouts a renderer may use, and PNG files decoded with libpng.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The colour of pixel (x, y), as 0xRRGGBB; y counts from the top.
using PixelFn = std::function<uint32_t(int x, int y)>;

// 24-bit, rows stored bottom-up, padded to four bytes.
std::string Bmp24(int width, int height, const PixelFn& pixel);
// 32-bit, rows stored top-down (negative height); the fourth byte is set to 0x7F,
// which a reader must not take for alpha.
std::string Bmp32TopDown(int width, int height, const PixelFn& pixel);
// A mask: red as given for each pixel, green and blue unrelated to it.
std::string MaskBmp(int width, int height, const std::function<int(int x, int y)>& red);

struct DecodedPng {
  bool ok = false;
  int width = 0, height = 0;
  int bit_depth = 0, color_type = 0, interlace = 0;
  int zlib_level_hint = -1;  // FLEVEL of the first IDAT's zlib header, 0 to 3
  std::vector<uint8_t> rgba;  // top row first
  uint32_t Pixel(int x, int y) const;  // as 0xAARRGGBB
};
DecodedPng DecodePng(const std::string& path);
