// Picture files: read by the bytes of their path, checked, then decoded by the
// toolkit from memory, except for what its BMP decoder gets wrong.
#include "platform/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <bit>

#include "platform/bmp_layout.h"
#include "platform/platform.h"

namespace {

constexpr int64_t kMaxPixels = int64_t(1) << 26;  // 8192 x 8192
constexpr int kMaxSide = 32767;
constexpr int kAllocationLimitMB = 512;
// Room for the largest picture taken, 32 bits a pixel, and its headers.
constexpr size_t kMaxFileBytes = (size_t(1) << 28) + (size_t(1) << 20);

// The whole file; false when it cannot be read or is larger than any picture taken.
bool ReadPictureBytes(const std::string& path, std::string& bytes) {
  // Only a regular file: a pipe named like a page would block the read forever.
  if (FileType(path) != FILETYPE_FILE) return false;
  StreamPtr file = ReadFile(path);
  if (!file) return false;
  constexpr size_t kChunk = 1 << 20;
  while (bytes.size() <= kMaxFileBytes && !Eof(*file)) {
    const size_t had = bytes.size();
    bytes.resize(had + kChunk);
    bytes.resize(had + ReadBytes(*file, bytes.data() + had, kChunk));
  }
  return bytes.size() <= kMaxFileBytes && !StreamFailed(*file) && CloseFile(file);
}

QImage DecodeWithToolkit(const std::string& bytes) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::ReadOnly)) return QImage();
  QImageReader reader(&buffer);
  reader.setAllocationLimit(kAllocationLimitMB);
  if (!reader.canRead()) return QImage();
  const QSize announced = reader.size();
  if (announced.isValid() && !PictureSizeAcceptable(announced.width(), announced.height())) return QImage();
  QImage image = reader.read();
  if (image.isNull() || !PictureSizeAcceptable(image.width(), image.height())) return QImage();
  return image.convertToFormat(QImage::Format_ARGB32);
}

// The toolkit widens a channel of fewer than 8 bits by shifting it (5-bit red 31
// reads as 248), so a full channel never reaches 255. Each such channel is scaled
// to the whole range instead: 0 stays 0, the largest value becomes 255.
void WidenNarrowChannels(QImage& image, const uint32_t (&masks)[4]) {
  static constexpr int kChannelShift[4] = {16, 8, 0, 24};  // red, green, blue, alpha in ARGB32
  for (int c = 0; c < 4; ++c) {
    const uint32_t mask = masks[c];
    if (mask == 0) continue;
    const uint32_t largest = mask >> std::countr_zero(mask);
    const int bits = std::popcount(largest);
    if (bits >= 8 || (largest & (largest + 1)) != 0) continue;  // full width, or no single run of bits
    uint32_t table[256];
    for (uint32_t v = 0; v < 256; ++v) table[v] = ((v >> (8 - bits)) * 255 + largest / 2) / largest;
    const int shift = kChannelShift[c];
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const uint32_t v = (line[x] >> shift) & 0xFF;
        line[x] = (line[x] & ~(0xFFu << shift)) | table[v] << shift;
      }
    }
  }
}

QImage DecodeBmp(const std::string& bytes) {
  BmpLayout layout;
  if (!ReadBmpLayout(bytes, layout) || !PictureSizeAcceptable(layout.width, layout.height)) return QImage();
  if (!BmpPixelsPresent(layout, bytes.size())) return QImage();
  if (IsRunLengthEncoded(layout)) return DecodeBmpRle(bytes, layout);
  QImage image = DecodeWithToolkit(bytes);
  if (!image.isNull()) WidenNarrowChannels(image, layout.masks);
  return image;
}

}  // namespace

bool PictureSizeAcceptable(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

QImage LoadPictureFile(const std::string& path) {
  std::string bytes;
  if (!ReadPictureBytes(path, bytes)) return QImage();
  return LooksLikeBmp(bytes) ? DecodeBmp(bytes) : DecodeWithToolkit(bytes);
}
