// New files beside a target: unnamed where the file system allows, named with a
// hidden name elsewhere, and given the target's name at the end.
#include "platform/files/temp_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <random>

#include "platform/files/proc_fd.h"
#include "platform/files/testing.h"

namespace {

bool& UnnamedAllowed() {
  static bool allowed = true;
  return allowed;
}

// A hidden name. It leaves the target's own name out, so a left-over one never
// looks like a page or a script.
std::string HiddenName() {
  static std::mt19937_64 engine{std::random_device{}()};
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string part(10, '\0');
  for (char& c : part) c = kLetters[engine() % (sizeof kLetters - 1)];
  return ".partial-" + part;
}

// An unnamed file in the folder; it is given a name through /proc at the end.
// -1 where the file system offers none (EOPNOTSUPP; EISDIR or EINVAL from a kernel
// that predates them) and for any other refusal: the named way then runs into the
// same refusal by itself where the folder takes no file at all.
int CreateUnnamed(int folder, mode_t mode) {
  if (!UnnamedAllowed() || !ProcFdAvailable()) return -1;
  return openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

// Gives a hidden name by `make_link`, a new one at each try while the one tried is
// taken (EEXIST). False, with errno set and `temp_name` empty, where none is given.
template <typename MakeLink>
bool GiveHiddenName(std::string& temp_name, MakeLink make_link) {
  try {
    for (int attempt = 0; attempt < 100; ++attempt) {
      temp_name = HiddenName();
      if (make_link(temp_name.c_str())) return true;
      if (errno != EEXIST) break;
    }
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
  }
  temp_name.clear();
  return false;
}

int CreateNamed(int folder, mode_t mode, std::string& temp_name) {
  int fd = -1;
  GiveHiddenName(temp_name, [&](const char* name) {
    fd = openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    return fd >= 0;
  });
  return fd;
}

}  // namespace

void AllowUnnamedTempFiles(bool allow) { UnnamedAllowed() = allow; }

int CreateBeside(int folder, mode_t mode, std::string& temp_name) {
  temp_name.clear();
  const int fd = CreateUnnamed(folder, mode);
  return fd >= 0 ? fd : CreateNamed(folder, mode, temp_name);
}

bool LinkUnnamed(int fd, int folder, const char* name) {
  return linkat(AT_FDCWD, ProcPath(fd).c_str(), folder, name, AT_SYMLINK_FOLLOW) == 0;
}

bool NameUnnamed(int fd, int folder, std::string& temp_name) {
  return GiveHiddenName(temp_name, [&](const char* name) {
    return LinkUnnamed(fd, folder, name);
  });
}

// A file that appeared under the name during the save is not replaced without a
// question.
bool RenameIfFree(int folder, const std::string& from, const std::string& to) {
  if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that rename: a hard link, too, takes only a free name.
  if (linkat(folder, from.c_str(), folder, to.c_str(), 0) == 0) {
    if (unlinkat(folder, from.c_str(), 0) == 0) return true;
    const int error = errno;
    unlinkat(folder, to.c_str(), 0);  // the name was free: so it is again
    errno = error;
    return false;
  }
  if (errno == EEXIST) return false;
  // Nor hard links (some network and desktop mounts): a look just before the rename.
  struct stat st;
  if (fstatat(folder, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return false;
  }
  return errno == ENOENT && renameat(folder, from.c_str(), folder, to.c_str()) == 0;
}
