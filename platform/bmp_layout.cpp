// Reading a BMP file's headers: sizes, layout, palette and channel masks.
#include "platform/bmp_layout.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kOldHeaderSize = 12;  // OS/2 1.x: 16-bit sizes, no compression
constexpr uint32_t kInfoHeaderSize = 40;

uint32_t Little(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

// Where a decoder finds the channel masks: after a 40-byte header for bit fields,
// inside the longer headers; 16-bit pictures without bit fields are 5-5-5. The
// caller has made sure that the file reaches the end of the headers and masks.
void ReadMasks(const std::string& bytes, uint32_t header_size, BmpLayout& layout) {
  if (layout.compression == kBmpRgb && layout.bits == 16) {
    layout.masks[0] = 0x7C00;
    layout.masks[1] = 0x03E0;
    layout.masks[2] = 0x001F;
    return;
  }
  if (layout.compression != kBmpBitFields && layout.compression != kBmpAlphaBitFields) return;
  const size_t at = kFileHeaderSize + kInfoHeaderSize;
  const bool alpha = layout.compression == kBmpAlphaBitFields || header_size >= kInfoHeaderSize + 16;
  const int count = alpha ? 4 : 3;
  for (int i = 0; i < count; ++i) layout.masks[i] = Little(bytes, at + 4 * static_cast<size_t>(i), 4);
}

}  // namespace

bool LooksLikeBmp(const std::string& bytes) { return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

bool ReadBmpLayout(const std::string& bytes, BmpLayout& layout) {
  if (!LooksLikeBmp(bytes) || bytes.size() < kFileHeaderSize + 4) return false;
  layout = BmpLayout{};
  layout.pixel_offset = Little(bytes, 10, 4);
  const uint32_t header_size = Little(bytes, 14, 4);
  if (header_size == kOldHeaderSize) {
    if (bytes.size() < kFileHeaderSize + kOldHeaderSize) return false;
    layout.width = Little(bytes, 18, 2);
    layout.height = Little(bytes, 20, 2);
    layout.bits = static_cast<int>(Little(bytes, 24, 2));
    layout.palette_entry_size = 3;
  } else if (header_size >= kInfoHeaderSize) {
    if (bytes.size() < kFileHeaderSize + header_size) return false;
    layout.width = static_cast<int32_t>(Little(bytes, 18, 4));
    layout.height = static_cast<int32_t>(Little(bytes, 22, 4));
    layout.bits = static_cast<int>(Little(bytes, 28, 2));
    layout.compression = Little(bytes, 30, 4);
    layout.palette_entries = Little(bytes, 46, 4);
  } else {
    return false;
  }
  if (layout.height < 0) {
    layout.top_down = true;
    layout.height = -layout.height;
  }
  if (layout.width <= 0 || layout.height <= 0 || layout.bits <= 0 || layout.bits > 32) return false;

  layout.header_end = kFileHeaderSize + header_size;
  if (header_size == kInfoHeaderSize && layout.compression == kBmpBitFields) layout.header_end += 12;
  if (header_size == kInfoHeaderSize && layout.compression == kBmpAlphaBitFields) layout.header_end += 16;
  if (bytes.size() < layout.header_end) return false;
  ReadMasks(bytes, header_size, layout);

  layout.palette_start = layout.header_end;
  if (layout.bits <= 8) {
    // More colours than the pixels can index make no sense, and leave the toolkit's
    // decoder with colours it never sets.
    const uint32_t most = 1u << layout.bits;
    if (layout.palette_entries > most) return false;
    if (layout.palette_entries == 0) layout.palette_entries = most;
  } else {
    layout.palette_entries = 0;
  }
  return true;
}

bool BmpPixelsPresent(const BmpLayout& layout, size_t file_size) {
  // A header reaching into the pixel data leaves the decoder reading pixels from
  // where there are none.
  if (layout.header_end > layout.pixel_offset) return false;
  if (IsRunLengthEncoded(layout)) return true;
  if (file_size < layout.pixel_offset) return false;
  const int64_t row_bytes = (layout.width * layout.bits + 31) / 32 * 4;
  return static_cast<int64_t>(file_size - layout.pixel_offset) / row_bytes >= layout.height;
}

bool IsRunLengthEncoded(const BmpLayout& layout) {
  return layout.compression == kBmpRle8 || layout.compression == kBmpRle4;
}
