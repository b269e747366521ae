// Combining a colour page and its mask into one ARGB page.
#include "creator/output/page_combine.h"

#include "creator/output/argb_pixel.h"

void CombineRow(const Pixmap& colour, const Pixmap* mask, Pixmap& out, int y) {
  for (int x = 0; x < colour.width; ++x) {
    uint32_t c = ReadPixel(colour, x, y);
    // A missing mask reads as black: every pixel opaque.
    uint32_t m = mask ? ReadPixel(*mask, x, y) : 0u;
    WritePixel(out, x, y, PackARGB(255 - ARGBRed(m), ARGBRed(c), ARGBGreen(c), ARGBBlue(c)));
  }
}

std::unique_ptr<Pixmap> TakeOutputImage(const Pixmap& colour, std::unique_ptr<Pixmap> mask) {
  return mask ? std::move(mask) : CreatePixmap(colour.width, colour.height);
}

std::unique_ptr<Pixmap> CombinePage(const Pixmap& colour, std::unique_ptr<Pixmap> mask) {
  const Pixmap* combine_with = mask.get();
  std::unique_ptr<Pixmap> out = TakeOutputImage(colour, std::move(mask));
  if (!out) return nullptr;
  for (int y = 0; y < colour.height; ++y) CombineRow(colour, combine_with, *out, y);
  return out;
}
