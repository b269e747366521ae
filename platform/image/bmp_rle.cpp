// Run-length encoded BMPs (4 and 8 bits a pixel). The pixels a stream skips keep the
// black they start with. Only what lands in the picture costs time: a run past the
// end of its row is cut there, so the work grows with the picture and the file.
#include <algorithm>

#include "platform/image/bmp_decoder.h"

namespace {

// How far ahead of the check the stream is fetched into the cache.
constexpr size_t kPrefetchDistance = 16384;

// Walks the stream: runs of one index, absolute runs, end of line, end of picture
// and jumps. Rows go from the bottom up; what falls outside the picture is dropped.
// The check walks exactly as the decoding does but writes no pixel, so the two come
// to the same verdict on every stream, and the check costs a step per code, not per
// pixel.
template <bool kWritesPixels>
class RleWalker {
 public:
  // pixels and palette are used only when pixels are written: the picture of the
  // layout's size, and its colours.
  RleWalker(BmpBytes bytes, const BmpLayout& layout, uint32_t* pixels, const BmpPalette* palette)
      : bytes_(bytes),
        pos_(layout.pixel_offset),
        four_bits_(layout.compression == kBmpRle4),
        width_(static_cast<int>(layout.width)),
        height_(static_cast<int>(layout.height)),
        pixels_(pixels),
        colours_(palette) {
    ToRowsAbove(0);
  }

  // False when the stream ends before it has said where the picture ends.
  bool Run() {
    while (row_ < height_) {
      if (Left() < 2) return PictureFilled();
      const uint8_t count = bytes_[pos_], value = bytes_[pos_ + 1];
      pos_ += 2;
      if (count > 0) {
        Repeat(count, value);
        if constexpr (!kWritesPixels) PassRuns();
        continue;
      }
      switch (value) {
        case 0:  // end of line
          x_ = 0;
          ToRowsAbove(1);
          break;
        case 1:  // end of picture
          return true;
        case 2:  // jump right and up
          if (Left() < 2) return false;
          x_ = std::min(x_ + bytes_[pos_], width_);
          ToRowsAbove(bytes_[pos_ + 1]);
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
  // Moves up by `rows`; the row's pixels are found once for all the codes that fill it.
  void ToRowsAbove(int rows) {
    row_ += rows;
    if constexpr (kWritesPixels) {
      if (row_ < height_) line_ = pixels_ + static_cast<size_t>(height_ - 1 - row_) * static_cast<size_t>(width_);
    }
  }

  void Repeat(int count, uint8_t value) {
    const int n = Fitting(count);
    if constexpr (kWritesPixels) {
      if (four_bits_) {
        for (int i = 0; i < n; ++i) line_[x_ + i] = (*colours_)[Nibble(value, i)];
      } else {
        std::fill_n(line_ + x_, n, (*colours_)[value]);
      }
    }
    x_ += n;
  }

  // Checking only: the runs that follow each other only move along the row, so a
  // whole series of them is passed in one tight loop. The row is left at the same
  // place as run by run: each run stops at its end.
  void PassRuns() {
    const uint8_t* code = bytes_.data() + pos_;
    const uint8_t* const end = code + Left() / 2 * 2;
    int64_t moved = 0;
    for (; code != end && code[0] != 0; code += 2) moved += code[0];
    x_ = static_cast<int>(std::min<int64_t>(x_ + moved, width_));
    pos_ = static_cast<size_t>(code - bytes_.data());
  }

  // Checking only: where the next code is depends on the code before, so a walk that
  // jumps over absolute runs would wait for memory at every code. The stream ahead is
  // asked for line by line instead, as a plain read of it would be.
  void PrefetchAhead() {
    const size_t until = std::min(pos_ + kPrefetchDistance, bytes_.size());
    for (prefetched_ = std::max(prefetched_, pos_); prefetched_ < until; prefetched_ += 64)
      __builtin_prefetch(bytes_.data() + prefetched_);
  }

  // `count` indexes stored as they are, padded to an even number of bytes.
  bool Absolute(int count) {
    const size_t stored = four_bits_ ? static_cast<size_t>(count + 1) / 2 : static_cast<size_t>(count);
    if (Left() < stored) return false;
    const int n = Fitting(count);
    if constexpr (kWritesPixels) {
      for (int i = 0; i < n; ++i) {
        const uint8_t byte = bytes_[pos_ + static_cast<size_t>(four_bits_ ? i / 2 : i)];
        line_[x_ + i] = (*colours_)[four_bits_ ? Nibble(byte, i) : byte];
      }
    } else {
      PrefetchAhead();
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
  const BmpPalette* const colours_;
  size_t prefetched_ = 0;     // the stream is asked for up to here
  uint32_t* line_ = nullptr;  // the pixels of the current row
  int x_ = 0;
  int row_ = 0;  // from the bottom
};

}  // namespace

bool BmpRleComplete(BmpBytes bytes, const BmpLayout& layout) {
  return RleWalker<false>(bytes, layout, nullptr, nullptr).Run();
}

bool DecodeBmpRle(BmpBytes bytes, const BmpLayout& layout, const BmpPalette& palette, Pixmap& out) {
  return RleWalker<true>(bytes, layout, out.pixels.data(), &palette).Run();
}
