// Uncompressed BMP rows: palette indexes of 1, 4 or 8 bits, 24-bit BGR, and 16- or
// 32-bit pixels whose channels the masks pick out.
#include <bit>
#include <vector>

#include "platform/image/bmp_decoder.h"

namespace {

// One masked channel, with each of its values scaled to 0..255 (v * 255 / max,
// rounded to the nearest), so that a 5-bit 31 is 255 and a 10-bit 1023 too.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  std::vector<uint8_t> scaled;
};

Channel MakeChannel(uint32_t mask) {
  Channel c;
  c.mask = mask;
  if (mask == 0) return c;
  c.shift = std::countr_zero(mask);
  const uint32_t largest = mask >> c.shift;  // at most 16 bits wide: the layout check saw to it
  c.scaled.resize(largest + 1);
  for (uint32_t v = 0; v <= largest; ++v) c.scaled[v] = static_cast<uint8_t>((v * 255 + largest / 2) / largest);
  return c;
}

// A channel with no mask is 0; with no alpha mask the picture is opaque.
uint32_t Value(const Channel& c, uint32_t pixel, uint32_t absent) {
  return c.mask == 0 ? absent : c.scaled[(pixel & c.mask) >> c.shift];
}

void PaletteRow(const uint8_t* src, int bits, const BmpPalette& palette, uint32_t* dst, int width) {
  const int per_byte = 8 / bits;
  const uint32_t index_mask = (1u << bits) - 1;
  for (int x = 0; x < width; ++x) {
    const int shift = 8 - bits * (x % per_byte + 1);  // the leftmost pixel in the high bits
    dst[x] = palette[(src[x / per_byte] >> shift) & index_mask];
  }
}

void BgrRow(const uint8_t* src, uint32_t* dst, int width) {
  for (int x = 0; x < width; ++x, src += 3)
    dst[x] = kBmpOpaqueBlack | uint32_t(src[2]) << 16 | uint32_t(src[1]) << 8 | src[0];
}

void MaskedRow(const uint8_t* src, int bits, const Channel (&channels)[4], uint32_t* dst, int width) {
  const int bytes = bits / 8;
  for (int x = 0; x < width; ++x, src += bytes) {
    uint32_t pixel = uint32_t(src[0]) | uint32_t(src[1]) << 8;
    if (bytes == 4) pixel |= uint32_t(src[2]) << 16 | uint32_t(src[3]) << 24;
    dst[x] = Value(channels[3], pixel, 255) << 24 | Value(channels[0], pixel, 0) << 16 |
             Value(channels[1], pixel, 0) << 8 | Value(channels[2], pixel, 0);
  }
}

}  // namespace

void DecodeBmpRows(BmpBytes bytes, const BmpLayout& layout, const BmpPalette& palette, Pixmap& out) {
  Channel channels[4];
  if (layout.bits == 16 || layout.bits == 32)
    for (int c = 0; c < 4; ++c) channels[c] = MakeChannel(layout.masks[c]);
  for (int row = 0; row < out.height; ++row) {
    const uint8_t* src = bytes.data() + layout.pixel_offset + static_cast<size_t>(row) * layout.row_bytes;
    const int y = layout.top_down ? row : out.height - 1 - row;
    uint32_t* dst = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
    if (layout.bits <= 8) {
      PaletteRow(src, layout.bits, palette, dst, out.width);
    } else if (layout.bits == 24) {
      BgrRow(src, dst, out.width);
    } else {
      MaskedRow(src, layout.bits, channels, dst, out.width);
    }
  }
}
