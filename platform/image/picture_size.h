// Private to the layer: the largest picture it makes, whether loaded from a file or
// created empty. Larger pictures are refused before anything is allocated or
// decoded, so no header costs more than a picture of this size; one within it is
// made, even for a file of a few bytes that holds a complete run-length stream
// (the pixels it skips are defined black).
#pragma once

#include <cstdint>

constexpr int64_t kMaxPicturePixels = int64_t(1) << 26;  // 8192 x 8192
constexpr int64_t kMaxPictureSide = 32767;

inline bool PictureSizeAcceptable(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}
