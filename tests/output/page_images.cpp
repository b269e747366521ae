/*
 * Builds small BMP images through MakeBmp and decodes PNG output with libpng into top-down 8-bit
 * RGBA rows. DecodePng opens the file and lets ReadRows fill the DecodedPng. It then reads the raw
 * bytes again to take the compression-level bits from the first IDAT chunk, even when decoding
 * failed.
 */
#include "tests/output/page_images.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "tests/support/bmp_writer.h"
#include "tests/support/temp_folder.h"

std::string Bmp24(int width, int height, const PixelFn& pixel) { return MakeBmp(width, height, 24, false, pixel); }

std::string Bmp32TopDown(int width, int height, const PixelFn& pixel) {
  // Keeps the 24-bit colour and sets the fourth byte to 0x7F. For example, pixel 0x123456 is
  // stored as 0x7F123456.
  return MakeBmp(width, height, 32, true, [&](int x, int y) { return 0x7F000000u | (pixel(x, y) & 0xFFFFFFu); });
}

std::string MaskBmp(int width, int height, const std::function<int(int x, int y)>& red) {
  return Bmp24(width, height, [&](int x, int y) {
    // Red is cut to one byte. Green and blue depend only on x and y, so a reader that takes the
    // wrong channel gets values that do not follow the mask. At (1, 0), green is 48 and blue is
    // 200.
    uint32_t r = static_cast<uint32_t>(red(x, y)) & 0xFF;
    uint32_t g = static_cast<uint32_t>(x * 37 + 11) & 0xFF;
    uint32_t b = static_cast<uint32_t>(y * 53 + 200) & 0xFF;
    return (r << 16) | (g << 8) | b;
  });
}

uint32_t DecodedPng::Pixel(int x, int y) const {
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  // The buffer holds R, G, B, A per pixel, which is repacked as 0xAARRGGBB. Bytes 10, 20, 30, 155
  // give 0x9B0A141E.
  return (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

namespace {

// FLEVEL of the zlib stream that starts the first IDAT chunk.
int ZlibLevelHint(const std::string& bytes) {
  // Skips the 8-byte PNG signature. Each chunk has a 4-byte big-endian length, a 4-byte type, its
  // data and a 4-byte CRC, hence the step of 12 + length.
  size_t at = 8;
  while (at + 8 <= bytes.size()) {
    uint32_t length = (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
                      (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint8_t(bytes[at + 3]);
    // The chunk data starts at at + 8, so at + 9 is zlib's second header byte, and its top two
    // bits are FLEVEL.
    if (bytes.compare(at + 4, 4, "IDAT") == 0 && at + 10 <= bytes.size()) return uint8_t(bytes[at + 9]) >> 6;
    at += 12 + length;
  }
  return -1;
}

bool ReadRows(FILE* file, DecodedPng& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp back to this setjmp, which then returns nonzero. The structs
  // are freed and the decode fails.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  out.bit_depth = png_get_bit_depth(png, info);
  out.color_type = png_get_color_type(png, info);
  out.interlace = png_get_interlace_type(png, info);
  // No transforms are set, so only 8-bit RGBA can be copied as read. Any other format leaves ok
  // false.
  if (out.bit_depth != 8 || out.color_type != PNG_COLOR_TYPE_RGB_ALPHA) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  std::vector<png_bytep> rows(static_cast<size_t>(out.height));
  // Each row pointer points into the one buffer, top row first, so png_read_image writes straight
  // into rgba.
  for (int y = 0; y < out.height; ++y) rows[y] = &out.rgba[static_cast<size_t>(y) * out.width * 4];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

DecodedPng DecodePng(const std::string& path) {
  DecodedPng out;
  FILE* file = fopen(path.c_str(), "rb");
  // An unopenable file leaves ok false and the level hint at -1.
  if (!file) return out;
  out.ok = ReadRows(file, out);
  fclose(file);
  out.zlib_level_hint = ZlibLevelHint(ReadWholeFile(path));
  return out;
}
