// The PNG page builder and the frame it shares with the BMP export.
#pragma once

#include <cstdint>
#include <string>

#include "creator/wizard/wizard.h"

void BuildPngPages(Wizard& w, std::string source, std::string destination);
// Takes the next event (waiting) and every further queued one; true when one of them
// was a cancel request.
bool BuilderCancelled(Wizard& w);

inline uint32_t PackARGB(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return (alpha << 24) | (red << 16) | (green << 8) | blue;
}
inline uint32_t ARGBRed(uint32_t pixel) { return (pixel >> 16) & 0xFF; }
inline uint32_t ARGBGreen(uint32_t pixel) { return (pixel >> 8) & 0xFF; }
inline uint32_t ARGBBlue(uint32_t pixel) { return pixel & 0xFF; }
