// Private to the picture loader: what a BMP file's headers say about its pixels,
// read without decoding anything, so that a file whose pixels the file does not
// define completely can be refused or decoded here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr uint32_t kBmpRgb = 0;
constexpr uint32_t kBmpRle8 = 1;
constexpr uint32_t kBmpRle4 = 2;
constexpr uint32_t kBmpBitFields = 3;
constexpr uint32_t kBmpAlphaBitFields = 6;

struct BmpLayout {
  uint32_t pixel_offset = 0;  // where the pixel data starts
  size_t header_end = 0;      // the end of the headers and of any bit masks after them
  int64_t width = 0;
  int64_t height = 0;  // rows; always positive
  bool top_down = false;
  int bits = 0;
  uint32_t compression = kBmpRgb;
  size_t palette_start = 0;
  size_t palette_entry_size = 4;  // 3 in the old OS/2 header
  uint32_t palette_entries = 0;   // as declared, at most 2^bits
  // The channel masks a decoder applies (red, green, blue, alpha); all 0 for
  // layouts without bit fields and for palette pictures.
  uint32_t masks[4] = {0, 0, 0, 0};
};

// True for files that start with "BM".
bool LooksLikeBmp(const std::string& bytes);
// Reads the layout of a BMP; false when its headers are cut off or make no sense
// (no pixels, an unknown header size, more colours than the pixels can index).
bool ReadBmpLayout(const std::string& bytes, BmpLayout& layout);
// Whether the file defines every pixel before any decoding: its headers end before
// the pixel data, and an uncompressed picture has all its rows. A compressed one is
// checked while it is decoded.
bool BmpPixelsPresent(const BmpLayout& layout, size_t file_size);
bool IsRunLengthEncoded(const BmpLayout& layout);
