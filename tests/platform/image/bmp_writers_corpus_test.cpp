// Files in every layout that BMP writers produce (ImageMagick's BMP2, BMP3 and BMP4/5
// forms, Pillow's, and the other headers, depths and compressions in use) load to the
// pixels the toolkit's own BMP decoder gives for the same bytes. The only differences
// allowed are the ones the layer's decoder makes on purpose: a channel of fewer than
// 8 bits spans 0 to 255, where the toolkit shifts it (5-bit 31 is 255, not 248).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "platform/image/pixmap.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_folder.h"

namespace {

struct Layout {
  const char* what;
  uint32_t header_size;
  int bits;
  uint32_t compression;
  std::vector<uint32_t> masks;  // as written; ImageMagick fills them in also without bit fields
  int palette_size = 0;         // entries written
  bool count_in_header = true;  // the header's palette count, or 0 for "all"
  bool top_down = false;
};

const std::vector<uint32_t> kImageMagickMasks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};

std::vector<Layout> Layouts() {
  return {
      // ImageMagick's BMP2: the old OS/2 header, full palettes.
      {"12-byte header, 1 bit", 12, 1, 0, {}, 2},
      {"12-byte header, 4 bits", 12, 4, 0, {}, 16},
      {"12-byte header, 8 bits", 12, 8, 0, {}, 256},
      {"12-byte header, 24 bits", 12, 24, 0, {}},
      // ImageMagick's BMP3 and Pillow: the info header.
      {"40-byte header, 1 bit", 40, 1, 0, {}, 2},
      {"40-byte header, 4 bits, short palette", 40, 4, 0, {}, 11},
      {"40-byte header, 8 bits", 40, 8, 0, {}, 256},
      {"40-byte header, 8 bits, count 0 for all", 40, 8, 0, {}, 256, false},
      {"40-byte header, 8 bits, top-down", 40, 8, 0, {}, 200, true, true},
      {"40-byte header, RLE8", 40, 8, 1, {}, 256},
      {"40-byte header, RLE4", 40, 4, 2, {}, 16},
      {"40-byte header, 16 bits 5-5-5", 40, 16, 0, {}},
      {"40-byte header, 24 bits", 40, 24, 0, {}},
      {"40-byte header, 24 bits, top-down", 40, 24, 0, {}, 0, true, true},
      {"40-byte header, 32 bits, fourth byte no alpha", 40, 32, 0, {}},
      {"40-byte header, 32 bits, top-down", 40, 32, 0, {}, 0, true, true},
      {"40-byte header, bit fields 5-6-5", 40, 16, 3, {0xF800, 0x07E0, 0x001F}},
      {"40-byte header, bit fields 8-8-8", 40, 32, 3, {0xFF0000, 0xFF00, 0xFF}},
      {"40-byte header, bit fields 8-8-8 other order", 40, 32, 3, {0xFF, 0xFF00, 0xFF0000}},
      {"40-byte header, alpha bit fields 4-4-4-4", 40, 16, 6, {0x0F00, 0x00F0, 0x000F, 0xF000}},
      {"40-byte header, alpha bit fields 8-8-8-8", 40, 32, 6, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
      // Headers that hold the masks.
      {"52-byte header, bit fields 5-5-5", 52, 16, 3, {0x7C00, 0x03E0, 0x001F}},
      {"56-byte header, bit fields 8-8-8-8", 56, 32, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
      {"56-byte header, 24 bits", 56, 24, 0, {}},
      // The OS/2 2.x header.
      {"64-byte header, 1 bit", 64, 1, 0, {}, 2},
      {"64-byte header, 8 bits", 64, 8, 0, {}, 256},
      {"64-byte header, RLE8", 64, 8, 1, {}, 256},
      {"64-byte header, RLE4", 64, 4, 2, {}, 16},
      {"64-byte header, 24 bits", 64, 24, 0, {}},
      // ImageMagick's BMP4 and BMP5 forms.
      {"108-byte header, 1 bit", 108, 1, 0, kImageMagickMasks, 2},
      {"108-byte header, 24 bits", 108, 24, 0, kImageMagickMasks},
      {"124-byte header, 4 bits", 124, 4, 0, kImageMagickMasks, 16},
      {"124-byte header, 8 bits", 124, 8, 0, kImageMagickMasks, 256},
      {"124-byte header, RLE8", 124, 8, 1, kImageMagickMasks, 256},
      {"124-byte header, 24 bits", 124, 24, 0, kImageMagickMasks},
      {"124-byte header, 32 bits with alpha", 124, 32, 3, kImageMagickMasks},
      {"124-byte header, 32 bits without alpha", 124, 32, 3, {0xFF0000, 0xFF00, 0xFF, 0}},
      {"124-byte header, RGB565", 124, 16, 3, {0xF800, 0x07E0, 0x001F, 0}},
      {"124-byte header, RGB555", 124, 16, 3, {0x7C00, 0x03E0, 0x001F, 0}},
      {"124-byte header, ARGB1555", 124, 16, 3, {0x7C00, 0x03E0, 0x001F, 0x8000}},
      {"124-byte header, ARGB4444", 124, 16, 3, {0x0F00, 0x00F0, 0x000F, 0xF000}},
      {"124-byte header, 24 bits, top-down", 124, 24, 0, kImageMagickMasks, 0, true, true},
  };
}

uint32_t Next(uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}

// Runs of one index and absolute runs, as most writers encode; ImageMagick writes
// runs only, the last one of a row reaching over its padding: both are here, the
// first rows one way, the others the other.
std::string RunLengthStream(const std::vector<std::vector<uint8_t>>& rows, bool four_bits) {
  std::string s;
  const auto put = [&](int a, int b) {
    s += static_cast<char>(a);
    s += static_cast<char>(b);
  };
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::vector<uint8_t>& row = rows[r];
    const int width = static_cast<int>(row.size());
    int x = 0;
    while (x < width) {
      int same = 1;
      while (x + same < width && same < 255 && row[x + same] == row[x]) ++same;
      int differing = 1;
      while (x + differing < width && differing < 254 && row[x + differing] != row[x + differing - 1]) ++differing;
      if (r % 2 == 1 && same == 1 && differing >= 3) {
        put(0, differing);
        std::string stored;
        for (int i = 0; i < differing; ++i) {
          if (!four_bits) stored += static_cast<char>(row[x + i]);
          else if (i % 2 == 0) stored += static_cast<char>(row[x + i] << 4);
          else stored.back() = static_cast<char>(stored.back() | row[x + i]);
        }
        if (stored.size() % 2) stored += '\0';
        s += stored;
        x += differing;
      } else {
        // ImageMagick's last run of a row covers the row's padding too.
        const int per_row = (width * (four_bits ? 4 : 8) + 31) / 32 * 32 / (four_bits ? 4 : 8);
        const bool padded_run = r % 2 == 0 && x + same == width;
        put(padded_run ? std::min(255, same + per_row - width) : same, four_bits ? row[x] * 17 : row[x]);
        x += same;
      }
    }
    put(0, 0);
  }
  put(0, 1);
  return s;
}

BmpParts Make(const Layout& l, int width, int height, uint32_t seed) {
  BmpParts p;
  p.width = width;
  p.height = l.top_down ? -height : height;
  p.bits = l.bits;
  p.compression = l.compression;
  p.header_size = l.header_size;
  p.masks = l.masks;
  for (int i = 0; i < l.palette_size; ++i) p.palette.push_back(Next(seed) & 0xFFFFFF);
  if (!l.count_in_header) p.colours_used = 0;
  const auto pixel = [&](int, int) {
    const uint32_t v = Next(seed);
    if (l.palette_size) return v % 4 == 0 ? 0u : v % static_cast<uint32_t>(l.palette_size);  // some runs
    return l.bits == 16 ? v & 0xFFFF : l.bits == 24 ? v & 0xFFFFFF : v | (Next(seed) & 0xFF) << 24;
  };
  if (l.compression == 1 || l.compression == 2) {
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(height));
    for (int r = 0; r < height; ++r)
      for (int x = 0; x < width; ++x) rows[r].push_back(static_cast<uint8_t>(pixel(x, r)));
    p.pixels = RunLengthStream(rows, l.compression == 2);
  } else {
    p.pixels = PackRows(width, height, l.bits, pixel);
  }
  return p;
}

// Width in bits of each channel (red, green, blue, alpha) of a 16- or 32-bit layout;
// 8 for the others and for alpha without alpha bit fields.
std::array<int, 4> ChannelBits(const Layout& l) {
  std::array<int, 4> bits = {8, 8, 8, 8};
  if (l.bits == 16 && l.compression == 0) return {5, 5, 5, 8};
  if (l.compression != 3 && l.compression != 6) return bits;
  for (size_t c = 0; c < 4; ++c) bits[c] = c < l.masks.size() && l.masks[c] ? std::popcount(l.masks[c]) : 8;
  if (l.header_size == 40 && l.compression == 3) bits[3] = 8;  // three masks only
  return bits;
}

// The toolkit's pixel as the layer gives it: a narrow channel, which the toolkit
// shifts into the high bits, scaled to the whole range instead.
uint32_t Widened(uint32_t toolkit, const std::array<int, 4>& bits) {
  static constexpr int kShift[4] = {16, 8, 0, 24};
  uint32_t out = 0;
  for (int c = 0; c < 4; ++c) {
    uint32_t v = (toolkit >> kShift[c]) & 0xFF;
    if (bits[c] < 8) {
      const uint32_t largest = (1u << bits[c]) - 1;
      v = ((v >> (8 - bits[c])) * 255 + largest / 2) / largest;
    }
    out |= v << kShift[c];
  }
  return out;
}

// The toolkit reads neither alpha bit fields nor the 52- and 56-byte headers. The
// same masks in a 108-byte header, which holds them in the same place, say the same.
Layout AsTheToolkitReadsIt(const Layout& l) {
  Layout twin = l;
  if (l.compression == 6 || l.header_size == 52 || l.header_size == 56) {
    twin.header_size = 108;
    if (l.compression == 6) twin.compression = 3;
  }
  return twin;
}

TEST(BmpWritersCorpus, EveryLayoutLoadsAsTheToolkitDecodesIt) {
  TempFolder dir;
  uint32_t seed = 7;
  for (const Layout& l : Layouts()) {
    for (auto [width, height] : {std::pair{1, 1}, std::pair{6, 3}, std::pair{13, 5}}) {
      SCOPED_TRACE(testing::Message() << l.what << ", " << width << "x" << height);
      const std::string bytes = AssembleBmp(Make(l, width, height, seed));
      const std::string twin = AssembleBmp(Make(AsTheToolkitReadsIt(l), width, height, seed++));
      const QImage toolkit = QImage::fromData(QByteArray(twin.data(), static_cast<qsizetype>(twin.size())), "BMP")
                                 .convertToFormat(QImage::Format_ARGB32);
      ASSERT_FALSE(toolkit.isNull()) << "the toolkit decodes it";
      dir.Write("page.bmp", bytes);
      std::unique_ptr<Pixmap> ours = LoadPixmap(dir / "page.bmp");
      ASSERT_TRUE(ours);
      ASSERT_EQ(ours->width, width);
      ASSERT_EQ(ours->height, height);
      const std::array<int, 4> bits = ChannelBits(l);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          ASSERT_EQ(ReadPixel(*ours, x, y), Widened(toolkit.pixel(x, y), bits)) << "at " << x << "," << y;
    }
  }
}

}  // namespace
