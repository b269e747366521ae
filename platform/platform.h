// The toolkit layer: a small procedural GUI and system API, implemented on Qt, in
// three rooms, each on the floors below it: files/ (files, folders, programs) uses
// nothing of the others, image/ (pixel images) uses files/, and gui/ (windows,
// controls, requesters) uses both. The text rules stand beside them. The application
// code includes this header and is written against these calls only.
#pragma once

#include "platform/files/files.h"
#include "platform/gui/gui.h"
#include "platform/image/pixmap.h"
#include "platform/text.h"
