// Private to the file half of the layer: the replacing writer behind WriteFile. It
// knows nothing of streams: it hands out a descriptor to write the new file through
// and, at the end, puts that file in the target's place or throws it away.
#pragma once

#include <sys/stat.h>

#include <string>

// One replacement under way. The new file lives in the target's folder (a rename
// only moves a file within one file system). Where the file system offers unnamed
// files it has no name until it is complete, so a program killed on the way leaves
// nothing behind; elsewhere it has a hidden name (temp_path) from the start.
struct Replacement {
  std::string target;     // the file to replace, symbolic links followed
  std::string temp_path;  // the new file's hidden name; empty while it has none
};

// Creates the new file for `path` and returns a descriptor open for writing it; -1,
// with nothing created, for a path WriteFile refuses (see platform.h). The new file
// is never open to more users than the file it replaces: it is created private and
// gets that file's owner, group and mode before a byte is written.
int BeginReplacement(const std::string& path, Replacement& r);
// The end of a replacement; `fd` is closed either way. With `keep`, the content is
// synced to the disk, the file closed, then renamed over the target; on any failure,
// and without `keep`, the new file is removed and the target stays as it was. True
// when the new file took the target's place.
bool EndReplacement(Replacement& r, int fd, bool keep);

// A regular file with no write bit at all counts as read-only, also for root, which
// the system would let write through the permission bits.
bool ReadOnlyFile(const struct stat& st);

// For tests: with false, every replacement takes the hidden name from the start, as
// on a file system without unnamed files.
void AllowUnnamedTempFiles(bool allow);
