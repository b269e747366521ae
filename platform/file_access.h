// Private to the file half of the layer: who may do what with a file, read from the
// file itself, given to a new file, and compared between two files. The replacing
// writer uses it so that a replaced file is never open to more users than the old one.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <vector>

// Permission bits of an entry: read 4, write 2, execute 1.
struct AccessEntry {
  uint32_t id = 0;  // a user or a group
  unsigned perms = 0;
};

// A file's owner and group, its set-user-ID, set-group-ID and sticky bits, and its
// access ACL. A file without an ACL has just the three entries its permission bits
// give: owner, group and others.
struct FileAccess {
  uid_t owner = 0;
  gid_t group = 0;
  mode_t special = 0;  // of 07000
  unsigned owner_perms = 0;
  unsigned group_perms = 0;  // the owning group's entry, before the mask
  unsigned other_perms = 0;
  std::optional<unsigned> mask;  // limits named entries and the owning group's
  std::vector<AccessEntry> users;   // named users, in the ACL's order
  std::vector<AccessEntry> groups;  // named groups, in the ACL's order
};

// The access of the file open as `fd`; false when it cannot be read or makes no sense.
// A file system without ACLs gives what the permission bits say.
bool ReadAccess(int fd, FileAccess& access);
// The same for the file `name` in the folder open as `folder`, without following a
// link and without opening the file for reading or writing.
bool ReadAccessAt(int folder, const char* name, FileAccess& access);

// What a copy of `old` may give once it belongs to `owner` and `group`, which the
// system may not have let it keep. A new owner (the user saving) gets what they could
// do with the old file, `saver_perms`. A group that could not be kept gets only what
// the old file gave everyone, since its members were anyone to it; others lose what
// the old group did not have, since its members become others.
// Set-user-ID and set-group-ID go with an owner or group that changed.
FileAccess AccessOfCopy(const FileAccess& old, uid_t owner, gid_t group, unsigned saver_perms);

// Drops any access ACL the file has (one the folder's default ACL gave it).
void DropAcl(int fd);
// Gives the file open as `fd` the entries and bits of `access` (not its owner or
// group). A refused change is not reported: the caller judges what the file got.
void ApplyAccess(int fd, const FileAccess& access);

// Whether `now` gives nobody more than `before` gave them. The user saving (`saver`,
// the owner of the files they create), when they became the owner, is compared with
// what they could do before, `saver_perms`. The old owner is not compared: they could
// have given themselves any access to it.
bool NoWiderThan(const FileAccess& now, const FileAccess& before, uid_t saver, unsigned saver_perms);
