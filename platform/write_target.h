// Private to the file half of the layer: where a write to a path lands.
#pragma once

#include <sys/stat.h>

#include <string>

// The folder a write to a path goes to, held open so that every later step acts in
// that same folder, and the name in it, with what stood under that name.
struct WriteTarget {
  int folder = -1;
  std::string name;
  bool exists = false;
  struct stat st = {};  // of the file under the name, when it exists
};

// Follows symbolic links at the end of `path` as the system follows them: at most 40
// in a row (more, a loop among them, fails with ELOOP), and, in a sticky folder that
// others may write, only a link that belongs to this user or to the folder's owner
// (another fails with EACCES). The name found need not exist yet; it is never a link.
// Folders on the way are the system's to follow. False, with errno set and nothing
// held open, when there is no such target.
bool FindWriteTarget(const std::string& path, WriteTarget& target);
