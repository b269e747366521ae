// Private to the layer: loading picture files for the pixel images and for the
// canvases' pictures.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>

struct BmpLayout;

// Larger pictures are refused before anything is decoded: a broken or hostile
// header must not cost a huge allocation.
bool PictureSizeAcceptable(int64_t width, int64_t height);

// A picture file (BMP, or any other format the toolkit decodes) as a non-premultiplied
// ARGB32 image whose every pixel the file defines; a null image when the file cannot
// be read or decoded, is no regular file, or leaves pixels undefined. The file is
// opened by the bytes of its path.
QImage LoadPictureFile(const std::string& path);

// A run-length encoded BMP; pixels that the stream skips or leaves out are black. A
// null image when the stream is cut off before the picture ends.
QImage DecodeBmpRle(const std::string& bytes, const BmpLayout& layout);
