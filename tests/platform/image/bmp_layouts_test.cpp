// BMP layouts beyond the plain ones a renderer writes: palettes and where they end,
// headers and compressions that go together or do not, channel masks of every width.
// Every pixel that loads is one the file defines; anything else is refused.
#include <gtest/gtest.h>

#include "platform/image/pixmap.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
const std::vector<uint32_t> kPalette = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF};
const std::vector<uint32_t> kRgb555 = {0x7C00, 0x03E0, 0x001F};

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

std::vector<uint32_t> Loaded(const TempFolder& dir, const std::string& bytes) {
  dir.Write("page.bmp", bytes);
  std::unique_ptr<Pixmap> p = LoadPixmap(dir / "page.bmp");
  if (!p) return {};
  return p->pixels;
}

// A picture one pixel wide, top row first, whose pixels show the colours of the
// given palette indexes.
BmpParts IndexColumn(int bits, std::vector<uint32_t> palette, std::initializer_list<int> indexes) {
  const std::vector<int> rows(indexes);
  const int height = static_cast<int>(rows.size());
  return {1, -height, bits, 0, 40, std::move(palette), {},
          PackRows(1, height, bits, [&](int, int r) { return static_cast<uint32_t>(rows[r]); })};
}

// A palette whose declared size (or, with a count of 0, all 2^bits entries) reaches
// past the pixel offset would take pixels for colours: refused. The same files with
// the count the palette has load.
TEST(BmpLayouts, PaletteReachingIntoThePixelsIsRefused) {
  TempFolder dir;
  const std::vector<uint32_t> sixteen(16, 0x336699);
  // 64 x 64 pixels: enough data behind the palette for a decoder to take its missing
  // entries from, and its rows from where they are not.
  const auto rows = [](int bits, char value) { return std::string(64 * 64 * bits / 8, value); };
  struct Case {
    const char* what;
    BmpParts parts;  // counting all entries by 0, or more than there are
    int64_t true_count;
  } cases[] = {
      {"8 bits, 0 for all 256, 16 written", {64, 64, 8, 0, 40, sixteen, {}, rows(8, '\x0f'), 0, 0}, 16},
      {"4 bits, 0 for all 16, 4 written", {64, 64, 4, 0, 40, kPalette, {}, rows(4, '\x33'), 0, 0}, 4},
      {"1 bit, 0 for both, 1 written", {64, 64, 1, 0, 40, {0xFFFFFF}, {}, rows(1, '\0'), 0, 0}, 1},
      {"8 bits, 20 declared, 16 written", {64, 64, 8, 0, 40, sixteen, {}, rows(8, '\x0f'), 0, 20}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Loaded(dir, AssembleBmp(c.parts)).empty());
    BmpParts counted = c.parts;
    counted.colours_used = c.true_count;
    EXPECT_EQ(Loaded(dir, AssembleBmp(counted)).size(), 64u * 64u) << "with the count it has";
  }
  // The old header has no count: its palette always has all 2^bits entries.
  BmpParts old_header{64, 64, 4, 0, 12, kPalette, {}, rows(4, '\x12')};
  EXPECT_TRUE(Loaded(dir, AssembleBmp(old_header)).empty()) << "old header, 4 of 16 entries";
  old_header.palette.resize(16, 0x808080);
  const std::vector<uint32_t> loaded = Loaded(dir, AssembleBmp(old_header));
  ASSERT_EQ(loaded.size(), 64u * 64u);
  EXPECT_EQ(loaded[0], 0xFFFF0000u);
  EXPECT_EQ(loaded[1], 0xFF00FF00u);
}

// Every index has a colour: those beyond a short palette are opaque black.
TEST(BmpLayouts, IndexesBeyondThePaletteAreOpaqueBlack) {
  TempFolder dir;
  EXPECT_EQ(Loaded(dir, AssembleBmp(IndexColumn(8, kPalette, {3, 4, 200, 0}))),
            (std::vector<uint32_t>{0xFF0000FFu, kBlack, kBlack, kBlack | kPalette[0]}));
  EXPECT_EQ(Loaded(dir, AssembleBmp(IndexColumn(4, {0xFF0000, 0x00FF00}, {1, 2, 15}))),
            (std::vector<uint32_t>{0xFF00FF00u, kBlack, kBlack}));
}

TEST(BmpLayouts, RefusedWhenTheDecoderDoesNotKnowWhatThePixelsMean) {
  TempFolder dir;
  const std::string rgb_row(4 * 3, '\x7f');
  const std::string two_16bit = Bytes({0, 0, 0, 0});
  struct Case {
    const char* what;
    BmpParts parts;
  } cases[] = {
      // Header sizes no writer uses: where their masks or pixels would be is a guess.
      {"header of 0 bytes", {2, 1, 24, 0, 0, {}, {}, rgb_row}},
      {"header of 16 bytes", {2, 1, 24, 0, 16, {}, {}, rgb_row}},
      {"header of 39 bytes", {2, 1, 24, 0, 39, {}, {}, rgb_row}},
      {"header of 41 bytes, bit fields, the pixels right after it", {2, 1, 16, 3, 41, {}, {}, two_16bit}},
      {"header of 44 bytes, bit fields, the pixels right after it", {2, 1, 16, 3, 44, {}, {}, two_16bit}},
      {"header of 48 bytes, alpha bit fields", {2, 1, 16, 6, 48, {}, {0x0F00, 0xF0, 0xF, 0xF000}, two_16bit}},
      {"header of 55 bytes, bit fields", {2, 1, 16, 3, 55, {}, kRgb555, two_16bit}},
      {"header of 100 bytes", {2, 1, 24, 0, 100, {}, {}, rgb_row}},
      {"header of 128 bytes", {2, 1, 24, 0, 128, {}, {}, rgb_row}},
      // Compressions the header does not have, or the depth does not go with.
      {"OS/2 2.x header, Huffman", {2, 1, 1, 3, 64, {0, 0xFFFFFF}, {}, Bytes({0x40, 0, 0, 0})}},
      // Its compression 3 is Huffman, not bit fields; the "palette" here holds masks
      // after the header, where a reader taking it for bit fields may look for them.
      {"OS/2 2.x header, Huffman for 16 bits", {2, 1, 16, 3, 64, kRgb555, kRgb555, two_16bit, 0, 0}},
      {"OS/2 2.x header, Huffman for 32 bits",
       {1, 1, 32, 3, 64, {0xFF0000, 0xFF00, 0xFF}, {0xFF0000, 0xFF00, 0xFF}, Bytes({1, 2, 3, 4}), 0, 0}},
      {"OS/2 2.x header, RLE24", {2, 1, 24, 4, 64, {}, {}, Bytes({2, 0, 0, 0, 0, 1})}},
      {"OS/2 2.x header, 16 bits", {2, 1, 16, 0, 64, {}, {}, two_16bit}},
      {"OS/2 2.x header, 32 bits", {1, 1, 32, 0, 64, {}, {}, Bytes({1, 2, 3, 4})}},
      {"JPEG inside", {2, 1, 24, 4, 40, {}, {}, rgb_row}},
      {"PNG inside", {2, 1, 24, 5, 40, {}, {}, rgb_row}},
      {"compression 7", {2, 1, 24, 7, 40, {}, {}, rgb_row}},
      {"bit fields for 24 bits", {2, 1, 24, 3, 40, {}, {0xFF0000, 0xFF00, 0xFF}, rgb_row}},
      {"bit fields for 8 bits", {4, 1, 8, 3, 40, kPalette, {0xE0, 0x1C, 0x03}, Bytes({1, 2, 3, 0})}},
      {"alpha bit fields in a 52-byte header", {2, 1, 16, 6, 52, {}, kRgb555, two_16bit}},
      {"2 bits a pixel", {4, 1, 2, 0, 40, kPalette, {}, Bytes({0x1B, 0, 0, 0})}},
      {"0 bits a pixel", {4, 1, 0, 0, 40, {}, {}, Bytes({0, 0, 0, 0})}},
      {"64 bits a pixel", {1, 1, 64, 0, 40, {}, {}, std::string(8, '\x10')}},
      {"more colours than 4 bits index", {2, 1, 4, 0, 40, std::vector<uint32_t>(17, 0x808080), {}, Bytes({0x12, 0, 0, 0})}},
      // Masks that do not name a channel each.
      {"mask of two runs", {2, 1, 16, 3, 40, {}, {0xF0F0, 0x0F00, 0x000F}, two_16bit}},
      {"overlapping masks", {2, 1, 16, 3, 40, {}, {0xF800, 0x0FE0, 0x001F}, two_16bit}},
      {"alpha overlapping red", {2, 1, 16, 3, 108, {}, {0x7C00, 0x03E0, 0x001F, 0xC000}, two_16bit}},
      {"mask beyond a 16-bit pixel", {2, 1, 16, 3, 40, {}, {0x1F0000, 0x03E0, 0x001F}, two_16bit}},
      {"channel of 17 bits", {1, 1, 32, 3, 40, {}, {0xFFFF8000, 0x7F00, 0xFF}, Bytes({1, 2, 3, 4})}},
      // Headers, masks or palette that reach past the pixel offset.
      {"header of 124 bytes at offset 54", {1, 4, 24, 0, 124, {}, {}, rgb_row, 54}},
      {"bit masks after the header at offset 54", {2, 1, 16, 3, 40, {}, kRgb555, two_16bit, 54}},
  };
  for (const Case& c : cases) EXPECT_TRUE(Loaded(dir, AssembleBmp(c.parts)).empty()) << c.what;

  BmpParts two_planes{2, 1, 24, 0, 40, {}, {}, std::string(8, '\x7f')};
  std::string bytes = AssembleBmp(two_planes);
  EXPECT_EQ(Loaded(dir, bytes).size(), 2u);
  bytes[26] = 2;
  EXPECT_TRUE(Loaded(dir, bytes).empty()) << "two planes";
}

// A channel of 1 to 16 bits spans 0 to 255: v * 255 / largest, rounded to the nearest.
// Alpha comes only from an alpha mask given with bit fields.
TEST(BmpLayouts, ChannelsOfEveryWidthSpanTheWholeRange) {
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
      {"9-bit red 256, 3-bit green 7, 4-bit blue 1",
       {1, 1, 16, 3, 40, {}, {0xFF80, 0x0070, 0x000F}, Bytes({0x71, 0x80, 0, 0})},
       {0xFF80FF11}},
      {"10-10-10-2: red 1023, green 512, blue 3, alpha 2",
       {1, 1, 32, 3, 108, {}, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}, Bytes({0x03, 0x00, 0xF8, 0xBF})},
       {0xAAFF8001}},
      {"16-bit-wide red and green, no blue: 0x8000 and 0xFFFF",
       {1, 1, 32, 3, 40, {}, {0xFFFF0000, 0x0000FFFF, 0}, Bytes({0xFF, 0xFF, 0x00, 0x80})},
       {0xFF80FF00}},
      {"alpha bit fields after the info header: 8-8-8-8",
       {1, 1, 32, 6, 40, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, Bytes({0x30, 0x20, 0x10, 0x40})},
       {0x40102030}},
      {"bit fields after the info header have no alpha",
       {1, 1, 32, 3, 40, {}, {0xFF0000, 0xFF00, 0xFF}, Bytes({0x30, 0x20, 0x10, 0x40})},
       {0xFF102030}},
      {"plain 32 bits: the fourth byte is no alpha",
       {1, 1, 32, 0, 40, {}, {}, Bytes({0x30, 0x20, 0x10, 0x40})},
       {0xFF102030}},
      {"a long header's alpha mask without bit fields is no alpha",
       {1, 1, 32, 0, 124, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, Bytes({0x30, 0x20, 0x10, 0x40})},
       {0xFF102030}},
  };
  for (const Case& c : cases) EXPECT_EQ(Loaded(dir, AssembleBmp(c.parts)), c.expected) << c.what;
}

}  // namespace
