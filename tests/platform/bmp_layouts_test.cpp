// BMP layouts beyond the plain ones a renderer writes: run-length encoding, headers
// that reach into the pixel data, and 16-bit channels. Every pixel that loads is
// one the file defines.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/platform.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_folder.h"

namespace {

using bmp_bytes::Put16;
using bmp_bytes::Put32;

constexpr uint32_t kBlack = 0xFF000000u;

// The parts of a BMP with a 40-byte (or longer, zero-filled) info header.
struct BmpParts {
  int width = 1;
  int height = 1;
  int bits = 24;
  uint32_t compression = 0;
  uint32_t header_size = 40;
  std::vector<uint32_t> palette;  // 0xRRGGBB
  std::vector<uint32_t> masks;    // in the header (long headers) or after it
  std::string pixels;
  uint32_t offset = 0;  // 0: right after the palette
};

std::string Assemble(const BmpParts& p) {
  std::string head;
  Put32(head, p.header_size);
  Put32(head, static_cast<uint32_t>(p.width));
  Put32(head, static_cast<uint32_t>(p.height));
  Put16(head, 1);
  Put16(head, static_cast<uint32_t>(p.bits));
  Put32(head, p.compression);
  Put32(head, static_cast<uint32_t>(p.pixels.size()));
  Put32(head, 2835);
  Put32(head, 2835);
  Put32(head, static_cast<uint32_t>(p.palette.size()));
  Put32(head, 0);
  for (uint32_t m : p.masks) Put32(head, m);
  if (head.size() < p.header_size) head.resize(p.header_size, '\0');
  for (uint32_t c : p.palette) Put32(head, c);
  const uint32_t offset = p.offset ? p.offset : static_cast<uint32_t>(14 + head.size());
  std::string file = "BM";
  Put32(file, static_cast<uint32_t>(offset + p.pixels.size()));
  Put32(file, 0);
  Put32(file, offset);
  file += head;
  if (file.size() < offset) file.resize(offset, '\0');
  return file + p.pixels;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// Palette index 0 is no black, so that a skipped pixel filled with index 0 shows.
const std::vector<uint32_t> kPalette = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF};

std::vector<uint32_t> Loaded(const TempFolder& dir, const std::string& name, const std::string& bytes) {
  dir.Write(name, bytes);
  std::unique_ptr<Pixmap> p = LoadPixmap(dir / name);
  if (!p) return {};
  return p->pixels;
}

TEST(BmpLayouts, RunLengthPixelsTheStreamSkipsAreBlack) {
  TempFolder dir;
  const uint32_t c0 = kBlack | kPalette[0], red = kBlack | kPalette[1], green = kBlack | kPalette[2],
                 blue = kBlack | kPalette[3];
  struct Case {
    const char* what;
    BmpParts parts;
    std::vector<uint32_t> expected;  // top row first
  } cases[] = {
      {"RLE8: a run, an absolute run and a jump, then the end before the top row",
       {4, 3, 8, 1, 40, kPalette, {},
        Bytes({4, 1, 0, 0,                    // bottom row: four of index 1, end of line
               0, 3, 2, 3, 2, 0,              // absolute run of three, padded to even
               0, 2, 1, 0,                    // jump one pixel right: the last pixel is skipped
               0, 0, 0, 1})},                 // end of line, end of picture
       {kBlack, kBlack, kBlack, kBlack, green, blue, green, kBlack, red, red, red, red}},
      {"RLE8: runs past the end of a row are cut there; index 0 is a colour",
       {2, 2, 8, 1, 40, kPalette, {}, Bytes({5, 0, 0, 0, 1, 3, 0, 1})},
       {blue, kBlack, c0, c0}},
      {"RLE4: runs alternate the two nibbles; absolute nibbles",
       {5, 2, 4, 2, 40, kPalette, {}, Bytes({5, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1})},
       {blue, red, green, kBlack, kBlack, red, green, red, green, red}},
      {"stream ends exactly when the last row is full",
       {2, 1, 8, 1, 40, kPalette, {}, Bytes({2, 2})},
       {green, green}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = Assemble(c.parts);
    EXPECT_EQ(Loaded(dir, "page.bmp", bytes), c.expected);
    EXPECT_EQ(Loaded(dir, "again.bmp", bytes), c.expected) << "a second load gives the same pixels";
  }
}

TEST(BmpLayouts, RefusedWhenTheFileDoesNotDefineThePixels) {
  TempFolder dir;
  const BmpParts rle{4, 2, 8, 1, 40, kPalette, {}, Bytes({4, 1, 0, 0, 4, 2, 0, 1})};
  BmpParts cut_off = rle;
  cut_off.pixels = Bytes({4, 1, 0, 0, 2, 2});  // the top row is never finished
  BmpParts absolute_cut_off = rle;
  absolute_cut_off.pixels = Bytes({4, 1, 0, 0, 0, 4, 1, 2});
  BmpParts top_down = rle;
  top_down.height = -2;
  BmpParts wrong_bits = rle;
  wrong_bits.bits = 4;

  // Headers that reach past the pixel offset: the decoder would read pixels from
  // where the file has none.
  const std::string rgb_row(4 * 3, '\x7f');
  BmpParts long_header{1, 4, 24, 0, 124, {}, {}, rgb_row, 54};
  BmpParts masks_over_pixels{2, 1, 16, 3, 40, {}, {0x7C00, 0x03E0, 0x001F}, Bytes({0, 0, 0, 0}), 54};

  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"RLE stream cut off", Assemble(cut_off)},
      {"RLE absolute run cut off", Assemble(absolute_cut_off)},
      {"RLE top-down", Assemble(top_down)},
      {"RLE8 stream for 4-bit pixels", Assemble(wrong_bits)},
      {"header of 124 bytes at offset 54", Assemble(long_header)},
      {"bit masks after the header at offset 54", Assemble(masks_over_pixels)},
  };
  for (const Case& c : cases) EXPECT_TRUE(Loaded(dir, "page.bmp", c.bytes).empty()) << c.what;
  EXPECT_EQ(Loaded(dir, "whole.bmp", Assemble(rle)).size(), 8u) << "the same stream, whole, loads";
}

// A 5- or 6-bit channel covers 0 to 255: a mask's full red must give alpha 0.
TEST(BmpLayouts, NarrowChannelsSpanTheWholeRange) {
  TempFolder dir;
  struct Case {
    const char* what;
    BmpParts parts;
    std::vector<uint32_t> expected;
  } cases[] = {
      {"5-5-5: white, red, black, steps of red",
       {5, 1, 16, 0, 40, {}, {}, Bytes({0xFF, 0x7F, 0x00, 0x7C, 0, 0, 0x00, 0x04, 0x00, 0x40, 0, 0})},
       {0xFFFFFFFF, 0xFFFF0000, kBlack, 0xFF080000, 0xFF840000}},
      {"5-6-5 bit fields: full and half green, full blue",
       {3, 1, 16, 3, 40, {}, {0xF800, 0x07E0, 0x001F}, Bytes({0xE0, 0x07, 0x00, 0x04, 0x1F, 0x00, 0, 0})},
       {0xFF00FF00, 0xFF008200, 0xFF0000FF}},
      {"1-5-5-5 with alpha in a long header",
       {2, 1, 16, 3, 108, {}, {0x7C00, 0x03E0, 0x001F, 0x8000}, Bytes({0xFF, 0xFF, 0xFF, 0x7F})},
       {0xFFFFFFFF, 0x00FFFFFF}},
  };
  for (const Case& c : cases) EXPECT_EQ(Loaded(dir, "page.bmp", Assemble(c.parts)), c.expected) << c.what;
}

}  // namespace
