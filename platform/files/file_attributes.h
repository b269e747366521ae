// Private to the files room: what a save keeps of a file besides its
// content, read from the file itself, given to the new file that is to take its
// place, and compared between the two.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>

// A file's owner, group, permission and special bits, its extended attributes as
// this user can see them (name and value), its access ACL among them, and the flags
// that chattr shows (no dump, no access time, ...), where its file system keeps any.
struct FileAttributes {
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;  // of 07777
  std::map<std::string, std::string> extended;
  std::optional<unsigned> flags;

  bool operator==(const FileAttributes&) const = default;
};

// The attributes of the file open as `fd`, read through the descriptor itself, so
// /proc is not needed; false, with errno set (ENOMEM where memory runs out), when any
// of them cannot be read. It needs a descriptor open for reading or writing: of an
// O_PATH one the flags and extended attributes cannot be read.
bool ReadAttributes(int fd, FileAttributes& attributes);
// Gives the file open as `fd` the owner, group and mode of `from`, its access ACL
// (or none), its user attributes and its flags, as far as the system lets it. A
// refused change, or one left undone for want of memory, is not reported: the caller
// reads back what the file got.
void CopyAttributes(int fd, const FileAttributes& from);
