// Private to the layer: loading picture files for the pixel images and for the
// canvases' pictures.
#pragma once

#include <memory>
#include <string>

#include "platform/image/pixmap.h"

// A picture file whose every pixel the file defines: a BMP through the layer's own
// decoder, any other format through the toolkit's. nullptr when the file cannot be
// read or decoded, is no regular file, or is refused. The file is opened by the
// bytes of its path and read once, whole.
std::unique_ptr<Pixmap> LoadPictureFile(const std::string& path);
