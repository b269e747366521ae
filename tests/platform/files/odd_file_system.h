// A stand-in for file systems that do not behave as a local disk does: FUSE and
// desktop network mounts that refuse or ignore a change of mode, owner or ACL, mounts
// that create every file open to all, file systems that cannot reserve space or
// rename exclusively, a step of a save that fails, and other programs at work during
// a save. The
// layer's calls land in this test program's own definitions
// of them, which do what the system does until a test sets otherwise.
#pragma once

#include <functional>
#include <vector>

// One call of a step of the writer (fallocate, pwrite, fsync, ftruncate or
// renameat2), by its count from 1 while the odd file system lives: what another
// program does just before it, and the errno it then fails with (0: it runs).
struct OddStep {
  const char* call = nullptr;
  int nth = 1;
  int error = 0;
  bool every_later_too = false;  // each later call of it fails as well
  std::function<void()> before = nullptr;
};

struct OddFileSystem {
  int refuse_changes = 0;      // fchmod, fchown, fsetxattr, fremovexattr fail with it
  bool ignore_changes = false;  // they succeed and change nothing
  bool attributes_stay = false;  // fremovexattr: ENOTSUP
  bool create_wide = false;     // a new file is made readable and writable by everyone
  bool no_reserve = false;      // fallocate: EOPNOTSUPP
  bool no_exclusive_rename = false;  // renameat2 with RENAME_NOREPLACE: EINVAL
  bool hidden_names_stay = false;    // unlinkat of a ".partial-" name: EPERM
  long shown_type = 0;               // fstatfs tells this type of file system, when set
  // Runs once, just before a new file swaps names with the file it replaces: what
  // another program does in that last moment.
  std::function<void()> before_swap = nullptr;
  OddStep step = {};
};

// Makes the file system odd while it lives.
class OddFileSystemScope {
 public:
  explicit OddFileSystemScope(const OddFileSystem& odd);
  ~OddFileSystemScope();
  OddFileSystemScope(const OddFileSystemScope&) = delete;
  OddFileSystemScope& operator=(const OddFileSystemScope&) = delete;
};

// For each file created wide: a descriptor for reading it, as a neighbour who opened
// it the moment it appeared would hold it. The caller closes them.
std::vector<int> TakeNeighbourDescriptors();
