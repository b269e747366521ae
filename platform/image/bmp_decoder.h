// Private to the layer: the BMP decoder, the only reader of BMP files. It decodes the
// layout that bmp_layout.h checked, straight into a Pixmap.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/image/bmp_layout.h"
#include "platform/image/pixmap.h"

constexpr uint32_t kBmpOpaqueBlack = 0xFF000000u;

// A whole BMP file's bytes as a picture whose every pixel the file defines; nullptr
// when the file is refused (see ReadBmpLayout), when the picture is larger than
// PictureSizeAcceptable takes, or when a run-length stream is cut off.
std::unique_ptr<Pixmap> DecodeBmp(BmpBytes bytes);

// The parts of the decoder. A palette holds 256 colours as opaque ARGB; those the file
// does not give are opaque black, so every index has a colour.
using BmpPalette = std::array<uint32_t, 256>;
BmpPalette ReadBmpPalette(BmpBytes bytes, const BmpLayout& layout);
// Uncompressed rows into `out`, which is of the picture's size.
void DecodeBmpRows(BmpBytes bytes, const BmpLayout& layout, const BmpPalette& palette, Pixmap& out);
// Whether a run-length stream says where the picture ends before the file does, and
// holds every absolute run and jump it begins: walked as DecodeBmpRle walks it, with
// no pixel written, so that a stream that is cut off costs no picture. The layout's
// size must be one PictureSizeAcceptable takes.
bool BmpRleComplete(BmpBytes bytes, const BmpLayout& layout);
// A run-length stream into `out`, which is of the picture's size and opaque black,
// the colour of the pixels the stream skips or leaves out. False when the stream is
// cut off before the picture ends (what BmpRleComplete tells beforehand).
bool DecodeBmpRle(BmpBytes bytes, const BmpLayout& layout, const BmpPalette& palette, Pixmap& out);
