// BMP files written byte by byte: in the layouts a renderer may leave (a 40-byte info
// header, no compression, rows padded to four bytes), and in any other layout from its
// parts. Header-only and free of project libraries, so that the stand-in programs and
// the benchmarks can use it too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bmp_bytes {

inline void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

inline void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

}  // namespace bmp_bytes

// A BMP of 24 or 32 bits per pixel. argb(x, y) gives the colour of each pixel as
// 0xAARRGGBB, y 0 at the top; a 24-bit file leaves the alpha out, a 32-bit file stores
// it as the fourth byte. Rows are stored bottom-up, or top-down (a negative height).
template <class ArgbOf>
std::string MakeBmp(int width, int height, int bits, bool top_down, ArgbOf argb) {
  using bmp_bytes::Put16;
  using bmp_bytes::Put32;
  const int row_bytes = (width * bits / 8 + 3) & ~3;
  std::string b = "BM";
  Put32(b, static_cast<uint32_t>(54 + row_bytes * height));
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(width));
  Put32(b, static_cast<uint32_t>(top_down ? -height : height));
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(bits));
  Put32(b, 0);  // no compression
  Put32(b, static_cast<uint32_t>(row_bytes * height));
  for (int i = 0; i < 4; ++i) Put32(b, 0);
  b.reserve(b.size() + static_cast<size_t>(row_bytes) * height);
  for (int r = 0; r < height; ++r) {
    const int y = top_down ? r : height - 1 - r;
    const size_t row_start = b.size();
    for (int x = 0; x < width; ++x) {
      const uint32_t c = argb(x, y);
      b += static_cast<char>(c & 0xFF);
      b += static_cast<char>((c >> 8) & 0xFF);
      b += static_cast<char>((c >> 16) & 0xFF);
      if (bits == 32) b += static_cast<char>(c >> 24);
    }
    b.resize(row_start + static_cast<size_t>(row_bytes), '\0');
  }
  return b;
}

// Any BMP layout, from its parts.
struct BmpParts {
  int width = 1;
  int height = 1;  // negative: rows stored top-down
  int bits = 24;
  uint32_t compression = 0;
  uint32_t header_size = 40;      // 12: the old OS/2 header
  std::vector<uint32_t> palette;  // 0xRRGGBB
  std::vector<uint32_t> masks;    // in the header (52 bytes and longer) or after it
  std::string pixels;
  uint32_t offset = 0;          // 0: right after the palette
  int64_t colours_used = -1;    // the header's palette count; -1: the palette's size
};

// Laid out as writers do: the file header, the info header (zero past the fields
// given), the masks from byte 40 of the info header on, the palette (three bytes an
// entry after the old header, four otherwise), then the pixels at the offset.
inline std::string AssembleBmp(const BmpParts& p) {
  using bmp_bytes::Put16;
  using bmp_bytes::Put32;
  std::string head;
  Put32(head, p.header_size);
  if (p.header_size == 12) {
    Put16(head, static_cast<uint32_t>(p.width));
    Put16(head, static_cast<uint32_t>(p.height));
    Put16(head, 1);
    Put16(head, static_cast<uint32_t>(p.bits));
  } else {
    Put32(head, static_cast<uint32_t>(p.width));
    Put32(head, static_cast<uint32_t>(p.height));
    Put16(head, 1);
    Put16(head, static_cast<uint32_t>(p.bits));
    Put32(head, p.compression);
    Put32(head, static_cast<uint32_t>(p.pixels.size()));
    Put32(head, 2835);
    Put32(head, 2835);
    Put32(head, static_cast<uint32_t>(p.colours_used >= 0 ? p.colours_used : static_cast<int64_t>(p.palette.size())));
    Put32(head, 0);
    for (uint32_t m : p.masks) Put32(head, m);
  }
  if (head.size() < p.header_size) head.resize(p.header_size, '\0');
  for (uint32_t c : p.palette) {
    if (p.header_size == 12) {
      head += static_cast<char>(c & 0xFF);
      head += static_cast<char>((c >> 8) & 0xFF);
      head += static_cast<char>((c >> 16) & 0xFF);
    } else {
      Put32(head, c);
    }
  }
  const uint32_t offset = p.offset ? p.offset : static_cast<uint32_t>(14 + head.size());
  std::string file = "BM";
  Put32(file, static_cast<uint32_t>(offset + p.pixels.size()));
  Put32(file, 0);
  Put32(file, offset);
  file += head;
  if (file.size() < offset) file.resize(offset, '\0');  // an offset inside the headers leaves them whole
  return file + p.pixels;
}

// Uncompressed pixels: `rows` rows as stored, each of `width` raw values (palette
// indexes, or 16-, 24- or 32-bit pixels, least significant byte first), leftmost
// index in the high bits, every row padded to four bytes. raw(x, r) gives stored row r.
template <class RawOf>
std::string PackRows(int width, int rows, int bits, RawOf raw) {
  const size_t row_bytes = static_cast<size_t>((width * bits + 31) / 32 * 4);
  std::string out(row_bytes * static_cast<size_t>(rows), '\0');
  for (int r = 0; r < rows; ++r) {
    char* row = &out[row_bytes * static_cast<size_t>(r)];
    for (int x = 0; x < width; ++x) {
      const uint32_t v = raw(x, r);
      if (bits < 8) {
        const int shift = 8 - bits * (x % (8 / bits) + 1);
        row[x * bits / 8] = static_cast<char>(static_cast<uint8_t>(row[x * bits / 8]) | (v << shift));
      } else {
        for (int i = 0; i < bits / 8; ++i) row[x * bits / 8 + i] = static_cast<char>(v >> (8 * i));
      }
    }
  }
  return out;
}
