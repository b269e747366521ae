// Picture files: read whole by the bytes of their path, then decoded from memory, BMP
// by the layer's own decoder, other formats by the toolkit.
#include "platform/image/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstring>

#include "platform/files/files.h"
#include "platform/image/bmp_decoder.h"
#include "platform/image/picture_size.h"

namespace {

constexpr int kAllocationLimitMB = 512;
// Room for the largest picture taken, 32 bits a pixel, and its headers.
constexpr size_t kMaxFileBytes = size_t(kMaxPicturePixels) * 4 + (size_t(1) << 20);

struct FileBytes {
  std::unique_ptr<uint8_t[]> data;
  size_t size = 0;
};

// The whole file in one buffer of its size; false when it cannot be read, is no
// regular file, is larger than any picture taken, or changes its size while it is
// read.
bool ReadPictureBytes(const std::string& path, FileBytes& file) {
  // The open never waits for a FIFO's writer; what was opened is then checked, not
  // what the name showed a moment before. Only a regular file: a FIFO named like a
  // page could keep the read waiting forever.
  StreamPtr stream = ReadFile(path);
  if (!stream) return false;
  const int64_t size = RegularFileSize(*stream);
  if (size < 0 || static_cast<uint64_t>(size) > kMaxFileBytes) return false;
  file.size = static_cast<size_t>(size);
  file.data = std::make_unique_for_overwrite<uint8_t[]>(file.size);
  if (ReadBytes(*stream, reinterpret_cast<char*>(file.data.get()), file.size) != file.size) return false;
  return Eof(*stream) && !StreamFailed(*stream) && CloseFile(stream);
}

std::unique_ptr<Pixmap> DecodeWithToolkit(const FileBytes& file) {
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data.get()),
                                            static_cast<qsizetype>(file.size));
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::ReadOnly)) return nullptr;
  QImageReader reader(&buffer);
  reader.setAllocationLimit(kAllocationLimitMB);
  if (!reader.canRead()) return nullptr;
  const QSize announced = reader.size();
  if (announced.isValid() && !PictureSizeAcceptable(announced.width(), announced.height())) return nullptr;
  QImage image = reader.read();
  if (image.isNull() || !PictureSizeAcceptable(image.width(), image.height())) return nullptr;
  image = std::move(image).convertToFormat(QImage::Format_ARGB32);
  auto picture = std::make_unique<Pixmap>();
  picture->width = image.width();
  picture->height = image.height();
  picture->pixels.resize(static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height));
  for (int y = 0; y < picture->height; ++y)
    memcpy(&picture->pixels[static_cast<size_t>(y) * static_cast<size_t>(picture->width)], image.constScanLine(y),
           static_cast<size_t>(picture->width) * 4);
  return picture;
}

}  // namespace

std::unique_ptr<Pixmap> LoadPictureFile(const std::string& path) {
  FileBytes file;
  if (!ReadPictureBytes(path, file)) return nullptr;
  const BmpBytes bytes(file.data.get(), file.size);
  // The toolkit never sees a BMP: its decoder reads some layouts otherwise than they
  // are checked here, and leaves what it skips as leftover memory.
  return LooksLikeBmp(bytes) ? DecodeBmp(bytes) : DecodeWithToolkit(file);
}
