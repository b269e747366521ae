// Packing and unpacking the ARGB pixels of the layer's images (alpha in bits 24-31,
// then red, green and blue).
#pragma once

#include <cstdint>

inline uint32_t PackARGB(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return (alpha << 24) | (red << 16) | (green << 8) | blue;
}
inline uint32_t ARGBRed(uint32_t pixel) { return (pixel >> 16) & 0xFF; }
inline uint32_t ARGBGreen(uint32_t pixel) { return (pixel >> 8) & 0xFF; }
inline uint32_t ARGBBlue(uint32_t pixel) { return pixel & 0xFF; }
