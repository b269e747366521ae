// The toolkit layer: a small procedural GUI and system API, in three rooms, each on
// the floors below it: files/ (files, folders, programs, on POSIX calls alone) uses
// nothing of the others, image/ (pixel images, on Qt Gui and libpng) uses files/, and
// gui/ (windows, controls, requesters, on Qt Widgets) uses both. The text rules stand beside them. The application
// code includes this header and is written against these calls only.
#pragma once

#include "platform/files/files.h"
#include "platform/gui/gui.h"
#include "platform/image/pixmap.h"
#include "platform/text.h"
