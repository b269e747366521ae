// Private to the files room: where a write to a path lands.
#pragma once

#include <sys/stat.h>

#include <string>

// The folder a write to a path goes to, held open so that every later step acts in
// that same folder, the name in it, and the file under that name, looked up once and
// held open as it was found.
struct WriteTarget {
  int folder = -1;      // O_PATH
  std::string name;     // never a link
  int file = -1;        // O_PATH, of the file under the name; -1 while the name is free
  struct stat st = {};  // of that file, from its descriptor
};

// Walks `path` part by part as the system would, following links on the way and at
// the end: at most 40 in all (more, or a loop, fails with ELOOP), and, in a sticky
// folder that others may write, only a link that belongs to this user or to the
// folder's owner (another fails with EACCES), wherever it stands on the path. The
// name found need not exist yet. False, with errno set and nothing held open, when
// there is no such target (ENOMEM where memory runs out).
bool FindWriteTarget(const std::string& path, WriteTarget& target);
// The system's trust in what stands in a shared folder (a sticky one that others may
// write): an entry there counts as safe when it belongs to this user or to the
// folder's owner, whoever else may write the folder.
bool OwnedByUserOrFolderOwner(const struct stat& folder, uid_t owner);
// Whether two looks at a file saw the same one.
inline bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
// Closes what the target holds open, keeping errno.
void ReleaseWriteTarget(WriteTarget& target);
