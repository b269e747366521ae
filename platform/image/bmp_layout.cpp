// Reading a BMP file's headers: sizes, layout, palette extent and channel masks.
#include "platform/image/bmp_layout.h"

#include <bit>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;  // OS/2 1.x: 16-bit sizes, no compression
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kOs2HeaderSize = 64;  // OS/2 2.x: its compression 3 is Huffman, 4 RLE24
constexpr int kWidestChannel = 16;

uint32_t Little(BmpBytes b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
  return v;
}

// The sizes real writers use: the old OS/2 header, the info header and its longer
// versions (with the masks in the header: 52 red, green and blue; 56 and up alpha
// too), and the OS/2 2.x header.
bool KnownHeaderSize(uint32_t size) {
  switch (size) {
    case kCoreHeaderSize:
    case kInfoHeaderSize:
    case 52:
    case 56:
    case kOs2HeaderSize:
    case 108:
    case 124:
      return true;
    default:
      return false;
  }
}

bool PaletteDepth(int bits) { return bits == 1 || bits == 4 || bits == 8; }
bool MaskedDepth(int bits) { return bits == 16 || bits == 32; }

// Whether the decoder knows what the pixels of this header, compression and depth
// mean. The old OS/2 headers know only 1, 4, 8 and 24 bits; run-length streams go
// from the bottom up by definition.
bool Understood(uint32_t header_size, const BmpLayout& layout) {
  const bool os2 = header_size == kCoreHeaderSize || header_size == kOs2HeaderSize;
  switch (layout.compression) {
    case kBmpRgb:
      return PaletteDepth(layout.bits) || layout.bits == 24 || (!os2 && MaskedDepth(layout.bits));
    case kBmpRle8:
      return header_size != kCoreHeaderSize && layout.bits == 8 && !layout.top_down;
    case kBmpRle4:
      return header_size != kCoreHeaderSize && layout.bits == 4 && !layout.top_down;
    case kBmpBitFields:
      return !os2 && MaskedDepth(layout.bits);
    case kBmpAlphaBitFields:  // four masks: after the info header, or in one that holds them
      return !os2 && header_size != 52 && MaskedDepth(layout.bits);
    default:
      return false;
  }
}

// Each mask one run of bits within the pixel, at most 16 wide, and no bit in two
// channels; a mask of 0 leaves its channel out.
bool MasksUsable(const uint32_t (&masks)[4], int bits) {
  const uint32_t pixel = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  uint32_t taken = 0;
  for (uint32_t mask : masks) {
    if (mask == 0) continue;
    const uint32_t run = mask >> std::countr_zero(mask);
    if ((run & (run + 1)) != 0 || std::popcount(run) > kWidestChannel) return false;
    if ((mask & ~pixel) != 0 || (mask & taken) != 0) return false;
    taken |= mask;
  }
  return true;
}

// The masks of 16- and 32-bit pictures, and where the headers end with them. With bit
// fields an info header is followed by three masks (four for alpha bit fields); the
// longer headers hold them. False when the file ends before them.
bool ReadMasks(BmpBytes bytes, uint32_t header_size, BmpLayout& layout, size_t& header_end) {
  if (layout.compression == kBmpRgb) {
    const bool five = layout.bits == 16;
    layout.masks[0] = five ? 0x7C00 : 0xFF0000;
    layout.masks[1] = five ? 0x03E0 : 0x00FF00;
    layout.masks[2] = five ? 0x001F : 0x0000FF;
    return true;
  }
  const bool four = layout.compression == kBmpAlphaBitFields || header_size >= 56;
  const size_t count = four ? 4 : 3;
  if (header_size == kInfoHeaderSize) header_end += 4 * count;
  if (bytes.size() < header_end) return false;
  for (size_t i = 0; i < count; ++i) layout.masks[i] = Little(bytes, kFileHeaderSize + kInfoHeaderSize + 4 * i, 4);
  return true;
}

}  // namespace

bool LooksLikeBmp(BmpBytes bytes) { return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

bool ReadBmpLayout(BmpBytes bytes, BmpLayout& layout) {
  layout = BmpLayout{};
  if (!LooksLikeBmp(bytes) || bytes.size() < kFileHeaderSize + 4) return false;
  layout.pixel_offset = Little(bytes, 10, 4);
  const uint32_t header_size = Little(bytes, 14, 4);
  if (!KnownHeaderSize(header_size) || bytes.size() < kFileHeaderSize + header_size) return false;
  uint32_t planes = 0;
  if (header_size == kCoreHeaderSize) {
    layout.width = Little(bytes, 18, 2);
    layout.height = Little(bytes, 20, 2);
    planes = Little(bytes, 22, 2);
    layout.bits = static_cast<int>(Little(bytes, 24, 2));
    layout.palette_entry_size = 3;
  } else {
    layout.width = static_cast<int32_t>(Little(bytes, 18, 4));
    layout.height = static_cast<int32_t>(Little(bytes, 22, 4));
    planes = Little(bytes, 26, 2);
    layout.bits = static_cast<int>(Little(bytes, 28, 2));
    layout.compression = Little(bytes, 30, 4);
    layout.palette_entries = Little(bytes, 46, 4);
  }
  if (layout.height < 0) {
    layout.top_down = true;
    layout.height = -layout.height;
  }
  if (layout.width <= 0 || layout.height <= 0 || planes != 1 || !Understood(header_size, layout)) return false;

  size_t header_end = kFileHeaderSize + header_size;
  if (MaskedDepth(layout.bits)) {
    if (!ReadMasks(bytes, header_size, layout, header_end) || !MasksUsable(layout.masks, layout.bits)) return false;
  }
  if (PaletteDepth(layout.bits)) {
    // A palette of 0 entries means all 2^bits of them; the old header always has all.
    const uint32_t most = 1u << layout.bits;
    if (layout.palette_entries > most) return false;
    if (layout.palette_entries == 0) layout.palette_entries = most;
    layout.palette_start = header_end;
    header_end += layout.palette_entries * layout.palette_entry_size;
  } else {
    layout.palette_entries = 0;  // a palette of a deeper picture is only a hint
  }
  // Headers, masks or palette reaching into the pixel data would make one byte two
  // things; pixel data after the end of the file would put them past it.
  if (header_end > layout.pixel_offset || layout.pixel_offset > bytes.size()) return false;

  layout.row_bytes = static_cast<size_t>((layout.width * layout.bits + 31) / 32 * 4);
  if (IsRunLengthEncoded(layout)) return true;
  return (bytes.size() - layout.pixel_offset) / layout.row_bytes >= static_cast<size_t>(layout.height);
}

bool IsRunLengthEncoded(const BmpLayout& layout) {
  return layout.compression == kBmpRle8 || layout.compression == kBmpRle4;
}
