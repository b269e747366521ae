// Decoding a BMP file: its layout, then its palette and pixels.
#include "platform/image/bmp_decoder.h"

#include <algorithm>

#include "platform/image/picture_size.h"

BmpPalette ReadBmpPalette(BmpBytes bytes, const BmpLayout& layout) {
  BmpPalette colours;
  colours.fill(kBmpOpaqueBlack);
  // The layout check has put every entry before the pixel data.
  const size_t count = std::min<size_t>(layout.palette_entries, colours.size());
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = bytes.data() + layout.palette_start + i * layout.palette_entry_size;
    colours[i] = kBmpOpaqueBlack | uint32_t(entry[2]) << 16 | uint32_t(entry[1]) << 8 | entry[0];
  }
  return colours;
}

std::unique_ptr<Pixmap> DecodeBmp(BmpBytes bytes) {
  BmpLayout layout;
  if (!ReadBmpLayout(bytes, layout) || !PictureSizeAcceptable(layout.width, layout.height)) return nullptr;
  // A few bytes may declare a picture of 256 MiB. A stream that is cut off is refused
  // before the picture is made; a complete one makes it, however short, since every
  // pixel it skips is defined black.
  if (IsRunLengthEncoded(layout) && !BmpRleComplete(bytes, layout)) return nullptr;
  auto picture = std::make_unique<Pixmap>();
  picture->width = static_cast<int>(layout.width);
  picture->height = static_cast<int>(layout.height);
  picture->pixels.assign(static_cast<size_t>(layout.width * layout.height), kBmpOpaqueBlack);
  const BmpPalette palette = ReadBmpPalette(bytes, layout);
  if (!IsRunLengthEncoded(layout)) {
    DecodeBmpRows(bytes, layout, palette, *picture);
  } else if (!DecodeBmpRle(bytes, layout, palette, *picture)) {
    return nullptr;
  }
  return picture;
}
