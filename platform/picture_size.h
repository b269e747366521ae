// Private to the layer: the largest picture it makes, whether loaded from a file or
// created empty. Larger pictures are refused before anything is allocated or
// decoded: a broken or hostile header must not cost a huge allocation.
#pragma once

#include <cstdint>

constexpr int64_t kMaxPicturePixels = int64_t(1) << 26;  // 8192 x 8192
constexpr int64_t kMaxPictureSide = 32767;

inline bool PictureSizeAcceptable(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}
