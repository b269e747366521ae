// Private to the file half of the layer: what an open file is, and the pieces that
// the plain streams and the replacing writer share.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/platform.h"

constexpr size_t kBufferSize = 64 * 1024;

// One open file. Reads go through `in` (bytes [in_pos, in_end) not yet taken);
// writes collect in `out`. A stream opened for both keeps at most one of the two
// buffers filled: switching direction flushes or gives back the other.
//
// A stream from WriteFile writes a new file beside the one it replaces (temp_path)
// and puts it in that file's place (target_path) only when it is closed without a
// failure, so the target is always either the old file, whole, or the new one.
struct Stream {
  int fd = -1;
  bool readable = false;
  bool writeable = false;
  bool failed = false;
  std::string in;
  size_t in_pos = 0;
  size_t in_end = 0;
  std::string out;
  std::string temp_path;
  std::string target_path;

  bool replacing() const { return !temp_path.empty(); }
};

StreamPtr MakeStream(int fd, bool readable, bool writeable);
// Writes what `out` holds; false (and the stream failed) when the system refuses.
bool FlushOut(Stream& s);
// A regular file with no write bit at all counts as read-only, also for root, which
// the system would let write through the permission bits.
bool ReadOnlyFile(const struct stat& st);

// The end of a replacing write: every byte written and on the disk, closed, then
// renamed over the target. On any failure the new file is removed and the target
// stays as it was. False when it was not put in place.
bool CommitReplacement(Stream& s);
// Closes and removes the new file; the target stays as it was.
void DiscardReplacement(Stream& s);
