// Run-length encoded BMPs (4 and 8 bits a pixel). The pixels a stream skips keep the
// black they start with. Only what lands in the picture costs time: a run past the
// end of its row is cut there, so the work grows with the picture and the file.
#include <algorithm>

#include "platform/bmp_decoder.h"

namespace {

// Walks the stream: runs of one index, absolute runs, end of line, end of picture
// and jumps. Rows go from the bottom up; what falls outside the picture is dropped.
class RleDecoder {
 public:
  RleDecoder(BmpBytes bytes, const BmpLayout& layout, const BmpPalette& palette, Pixmap& out)
      : bytes_(bytes), pos_(layout.pixel_offset), four_bits_(layout.compression == kBmpRle4),
        width_(out.width), height_(out.height), pixels_(out.pixels.data()), colours_(palette) {}

  // False when the stream ends before it has said where the picture ends.
  bool Run() {
    while (row_ < height_) {
      if (Left() < 2) return PictureFilled();
      const uint8_t count = bytes_[pos_], value = bytes_[pos_ + 1];
      pos_ += 2;
      if (count > 0) {
        Repeat(count, value);
        continue;
      }
      switch (value) {
        case 0:  // end of line
          x_ = 0;
          ++row_;
          break;
        case 1:  // end of picture
          return true;
        case 2:  // jump right and up
          if (Left() < 2) return false;
          x_ = std::min(x_ + bytes_[pos_], width_);
          row_ += bytes_[pos_ + 1];
          pos_ += 2;
          break;
        default:
          if (!Absolute(value)) return false;
      }
    }
    return true;
  }

 private:
  size_t Left() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
  static uint8_t Nibble(uint8_t byte, int i) { return i % 2 == 0 ? byte >> 4 : byte & 0x0F; }
  bool PictureFilled() const { return row_ == height_ - 1 && x_ >= width_; }
  // How many of `count` pixels still fit in the current row.
  int Fitting(int count) const { return std::min(count, width_ - x_); }
  uint32_t* Line() const { return pixels_ + static_cast<size_t>(height_ - 1 - row_) * static_cast<size_t>(width_); }

  void Repeat(int count, uint8_t value) {
    const int n = Fitting(count);
    uint32_t* line = Line();
    if (four_bits_) {
      for (int i = 0; i < n; ++i) line[x_ + i] = colours_[Nibble(value, i)];
    } else {
      std::fill_n(line + x_, n, colours_[value]);
    }
    x_ += n;
  }

  // `count` indexes stored as they are, padded to an even number of bytes.
  bool Absolute(int count) {
    const size_t stored = four_bits_ ? static_cast<size_t>(count + 1) / 2 : static_cast<size_t>(count);
    if (Left() < stored) return false;
    const int n = Fitting(count);
    uint32_t* line = Line();
    for (int i = 0; i < n; ++i) {
      const uint8_t byte = bytes_[pos_ + static_cast<size_t>(four_bits_ ? i / 2 : i)];
      line[x_ + i] = colours_[four_bits_ ? Nibble(byte, i) : byte];
    }
    x_ += n;
    pos_ += std::min(stored + stored % 2, Left());
    return true;
  }

  const BmpBytes bytes_;
  size_t pos_;
  const bool four_bits_;
  const int width_, height_;
  uint32_t* const pixels_;
  const BmpPalette& colours_;
  int x_ = 0;
  int row_ = 0;  // from the bottom
};

}  // namespace

bool DecodeBmpRle(BmpBytes bytes, const BmpLayout& layout, const BmpPalette& palette, Pixmap& out) {
  RleDecoder decoder(bytes, layout, palette, out);
  return decoder.Run();
}
