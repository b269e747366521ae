// The pixel work of one PNG page: the colour page's red, green and blue with an
// alpha of 255 minus the mask's red.
#pragma once

#include <memory>

#include "platform/platform.h"

// Row y of out from the colour page and the mask (nullptr: opaque throughout). All
// three images are of one size.
void CombineRow(const Pixmap& colour, const Pixmap* mask, Pixmap& out, int y);
// The whole page at once; nullptr when no image of that size can be made.
std::unique_ptr<Pixmap> CombinePage(const Pixmap& colour, const Pixmap* mask);
