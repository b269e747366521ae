// The pixel work of one PNG page: the colour page's red, green and blue with an
// alpha of 255 minus the mask's red.
#pragma once

#include <memory>

#include "platform/platform.h"

// Row y of out from the colour page and the mask (nullptr: opaque throughout). All
// three images are of one size; the mask may be out itself, since each of its pixels
// is read before the output pixel in its place is written.
void CombineRow(const Pixmap& colour, const Pixmap* mask, Pixmap& out, int y);
// The image a page is combined into: the mask itself when there is one (a 4096 x
// 4096 page then holds two images of 64 MiB at once, not three), so the mask to
// combine with is that same image; without a mask, a new image of the colour page's
// size. nullptr when none can be made.
std::unique_ptr<Pixmap> TakeOutputImage(const Pixmap& colour, std::unique_ptr<Pixmap> mask);
// The whole page at once, the mask taken over as the builder does; nullptr when no
// image of that size can be made.
std::unique_ptr<Pixmap> CombinePage(const Pixmap& colour, std::unique_ptr<Pixmap> mask);
