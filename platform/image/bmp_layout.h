// Private to the BMP decoder: what a BMP file's headers say about its pixels, read
// and checked before anything is decoded. Only layouts whose every pixel the decoder
// understands pass; a file the check lets through is decoded by that same layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

using BmpBytes = std::span<const uint8_t>;

constexpr uint32_t kBmpRgb = 0;
constexpr uint32_t kBmpRle8 = 1;
constexpr uint32_t kBmpRle4 = 2;
constexpr uint32_t kBmpBitFields = 3;
constexpr uint32_t kBmpAlphaBitFields = 6;

struct BmpLayout {
  size_t pixel_offset = 0;  // where the pixel data starts
  int64_t width = 0;
  int64_t height = 0;  // rows; always positive
  bool top_down = false;
  int bits = 0;  // 1, 4, 8, 16, 24 or 32
  uint32_t compression = kBmpRgb;
  size_t row_bytes = 0;  // of an uncompressed row, padded to four bytes
  // Pictures of 1, 4 and 8 bits: the colours, all before the pixel data.
  size_t palette_start = 0;
  size_t palette_entry_size = 4;  // 3 in the old OS/2 header
  uint32_t palette_entries = 0;
  // Pictures of 16 and 32 bits: the red, green, blue and alpha masks, each one run of
  // at most 16 bits, none overlapping; 0 for a channel that is not there. Without bit
  // fields they are 5-5-5 and 8-8-8, with no alpha.
  uint32_t masks[4] = {0, 0, 0, 0};
};

// True for files that start with "BM".
bool LooksLikeBmp(BmpBytes bytes);
// Reads the layout of a BMP; false when it is refused: headers cut off or of an
// unknown size, no pixels, a header, compression and depth that do not go together,
// more colours than the pixels can index, a palette or masks reaching into the pixel
// data, unusable masks, or an uncompressed picture without all its rows. A
// run-length stream is checked on its own (BmpRleComplete), before the picture is made.
bool ReadBmpLayout(BmpBytes bytes, BmpLayout& layout);
bool IsRunLengthEncoded(const BmpLayout& layout);
