// Run-length encoded BMPs (4 and 8 bits a pixel), decoded here rather than by the
// toolkit, whose decoder leaves the pixels that a stream skips as whatever the
// memory held. Here they are black.
#include <QImage>
#include <algorithm>
#include <array>

#include "platform/bmp_layout.h"
#include "platform/picture_file.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

std::array<uint32_t, 256> ReadPalette(const std::string& bytes, const BmpLayout& layout) {
  std::array<uint32_t, 256> colours;
  colours.fill(kBlack);  // an index beyond the palette is black
  // Only entries before the pixel data: a declared count that reaches into it is
  // cut short rather than read from the pixels.
  const size_t end = std::min<size_t>(layout.pixel_offset, bytes.size());
  const size_t room = end > layout.palette_start ? end - layout.palette_start : 0;
  const size_t count = std::min<size_t>(layout.palette_entries, room / layout.palette_entry_size);
  for (size_t i = 0; i < count && i < colours.size(); ++i) {
    const size_t at = layout.palette_start + i * layout.palette_entry_size;
    const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + k])); };
    colours[i] = kBlack | byte(2) << 16 | byte(1) << 8 | byte(0);
  }
  return colours;
}

// Walks the stream: runs of one index, absolute runs, end of line, end of picture
// and jumps. Rows go from the bottom up; what falls outside the picture is dropped.
class RleDecoder {
 public:
  RleDecoder(const std::string& bytes, const BmpLayout& layout, QImage& image)
      : bytes_(bytes), pos_(layout.pixel_offset), four_bits_(layout.compression == kBmpRle4),
        width_(static_cast<int>(layout.width)), height_(static_cast<int>(layout.height)), pixels_(image.bits()),
        line_bytes_(static_cast<size_t>(image.bytesPerLine())), colours_(ReadPalette(bytes, layout)) {}

  // False when the stream ends before it has said where the picture ends.
  bool Run() {
    while (row_ < height_) {
      if (Left() < 2) return PictureFilled();
      const uint8_t count = Byte(pos_), value = Byte(pos_ + 1);
      pos_ += 2;
      if (count > 0) {
        for (int i = 0; i < count; ++i) Put(four_bits_ ? Nibble(value, i) : value);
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
          x_ = std::min(x_ + Byte(pos_), width_);
          row_ += Byte(pos_ + 1);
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
  uint8_t Byte(size_t at) const { return static_cast<uint8_t>(bytes_[at]); }
  static uint8_t Nibble(uint8_t byte, int i) { return i % 2 == 0 ? byte >> 4 : byte & 0x0F; }
  bool PictureFilled() const { return row_ == height_ - 1 && x_ >= width_; }

  void Put(uint8_t index) {
    if (x_ >= width_) return;
    auto* line = reinterpret_cast<uint32_t*>(pixels_ + static_cast<size_t>(height_ - 1 - row_) * line_bytes_);
    line[x_++] = colours_[index];
  }

  // `count` indexes stored as they are, padded to an even number of bytes.
  bool Absolute(int count) {
    const size_t stored = four_bits_ ? static_cast<size_t>(count + 1) / 2 : static_cast<size_t>(count);
    if (Left() < stored) return false;
    for (int i = 0; i < count; ++i) {
      const uint8_t byte = Byte(pos_ + static_cast<size_t>(four_bits_ ? i / 2 : i));
      Put(four_bits_ ? Nibble(byte, i) : byte);
    }
    pos_ += std::min(stored + stored % 2, Left());
    return true;
  }

  const std::string& bytes_;
  size_t pos_;
  const bool four_bits_;
  const int width_, height_;
  uchar* const pixels_;
  const size_t line_bytes_;
  const std::array<uint32_t, 256> colours_;
  int x_ = 0;
  int row_ = 0;  // from the bottom
};

}  // namespace

QImage DecodeBmpRle(const std::string& bytes, const BmpLayout& layout) {
  // The stream goes bottom-up by definition; 8-bit runs need 8-bit pixels, 4-bit
  // runs 4-bit ones.
  const int bits = layout.compression == kBmpRle8 ? 8 : 4;
  if (layout.top_down || layout.bits != bits) return QImage();
  QImage image(static_cast<int>(layout.width), static_cast<int>(layout.height), QImage::Format_ARGB32);
  if (image.isNull()) return QImage();
  image.fill(kBlack);  // what the stream skips or leaves out
  RleDecoder decoder(bytes, layout, image);
  return decoder.Run() ? image : QImage();
}
