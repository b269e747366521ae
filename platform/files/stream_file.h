// Private to the layer, for the readers in the files room and the image room: what
// they learn about the file behind an open stream, from the descriptor itself rather
// than from the name, which may name another file by now.
#pragma once

#include <cstdint>

#include "platform/files/files.h"

// The size of the regular file a stream reads or writes; -1 when the stream is open
// on anything else (a FIFO, a device).
int64_t RegularFileSize(Stream& stream);
