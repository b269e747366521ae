// Private to the file half of the layer: the replacing writer behind WriteFile. It
// knows nothing of streams: it hands out a descriptor to write the new file through
// and, at the end, puts that file in the target's place or throws it away.
#pragma once

#include <sys/stat.h>

#include <string>

// One replacement under way. The new file lives in the target's folder (a rename
// only moves a file within one file system). Where the file system offers unnamed
// files it has no name until it is complete, so a program killed on the way leaves
// nothing behind; elsewhere it has a hidden name (temp_name) from the start.
struct Replacement {
  int folder = -1;        // the target's folder, held open until the end
  std::string name;       // the target's name in it, symbolic links followed
  std::string temp_name;  // the new file's hidden name; empty while it has none
  bool replaces = false;  // a file stood under the name at the start
};

// Creates the new file for `path` and returns a descriptor open for writing it; -1,
// with nothing created and errno set, for a path WriteFile refuses (see platform.h).
// A new file that replaces another is created private and gets that file's owner,
// group, mode and ACL before a byte is written, as far as the system allows; then
// what it got is judged, and it is refused if it gives anyone more than the old one.
int BeginReplacement(const std::string& path, Replacement& r);
// Syncs the new file to the disk, closes it and puts it in the target's place: over
// the file that stood there, or, where none did, under the name only while it is
// still free. True when it took the place; otherwise it is gone and the name is as
// it was. `fd` is closed either way.
bool CommitReplacement(Replacement& r, int fd);
// Throws the new file away; the target stays as it was. `fd` is closed.
void DiscardReplacement(Replacement& r, int fd);

// A regular file with no write bit at all counts as read-only, also for root, which
// the system would let write through the permission bits.
bool ReadOnlyFile(const struct stat& st);
