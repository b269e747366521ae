/*
 * Defines the program's own versions of fchmod, fchown, fsetxattr, fremovexattr, openat,
 * fallocate, renameat2, unlinkat, fstatfs, pwrite, fsync and ftruncate; each checks the settings
 * held here, then either fails, pretends, or runs the raw syscall. An OddFileSystemScope copies
 * its OddFileSystem into those settings and resets them to defaults when it ends, so the behaviour
 * lasts only for the scope. The writer's steps share one call counter that restarts with each
 * scope.
 */
#include "tests/platform/files/odd_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

namespace {

// Copied in by Set and read by the overrides on each call.
struct Settings {
  std::atomic<int> refuse_changes{0};
  std::atomic<bool> ignore_changes{false};
  std::atomic<bool> attributes_stay{false};
  std::atomic<bool> create_wide{false};
  std::atomic<bool> no_reserve{false};
  std::atomic<bool> no_exclusive_rename{false};
  std::atomic<bool> hidden_names_stay{false};
  std::atomic<long> shown_type{0};
} odd;

// Unlike the Settings fields, these are plain globals; step.before and before_swap are cleared
// after their one run.
std::function<void()> before_swap;
OddStep step;
std::atomic<int> step_calls{0};

// Filled by openat and emptied by TakeNeighbourDescriptors, both under the mutex.
std::mutex neighbour_mutex;
std::vector<int> neighbour_fds;

// Every field is copied, and step_calls is reset to 0 so a step's nth counts from this scope's
// start; default settings turn every override back into a plain syscall.
void Set(const OddFileSystem& s) {
  odd.refuse_changes = s.refuse_changes;
  odd.ignore_changes = s.ignore_changes;
  odd.attributes_stay = s.attributes_stay;
  odd.create_wide = s.create_wide;
  odd.no_reserve = s.no_reserve;
  odd.no_exclusive_rename = s.no_exclusive_rename;
  odd.hidden_names_stay = s.hidden_names_stay;
  odd.shown_type = s.shown_type;
  before_swap = s.before_swap;
  step = s.step;
  step_calls = 0;
}

// For a call of the writer's steps: -1 with errno set where this call is to fail,
// 0 to run it; what another program does meanwhile comes first.
int StepFails(const char* call) {
  // Example, {call "fsync", nth 2, error EIO}: the first fsync makes nth 1 and runs; the second
  // runs before and fails with EIO; the third runs unless every_later_too is set. With
  // every_later_too, later calls fail too, but before still runs only once.
  if (!step.call || strcmp(step.call, call) != 0) return 0;
  const int nth = ++step_calls;
  if (nth < step.nth || (nth > step.nth && !step.every_later_too)) return 0;
  if (nth == step.nth && step.before) std::exchange(step.before, nullptr)();
  if (!step.error) return 0;
  errno = step.error;
  return -1;
}

// -1 with errno set when a change is refused, 0 when it is ignored, 1 to go on.
int ChangeAllowed() {
  // A refusal wins over ignore_changes.
  if (const int error = odd.refuse_changes) {
    errno = error;
    return -1;
  }
  return odd.ignore_changes ? 0 : 1;
}


}  // namespace

OddFileSystemScope::OddFileSystemScope(const OddFileSystem& s) { Set(s); }
OddFileSystemScope::~OddFileSystemScope() { Set(OddFileSystem()); }

std::vector<int> TakeNeighbourDescriptors() {
  std::lock_guard<std::mutex> lock(neighbour_mutex);
  return std::exchange(neighbour_fds, {});
}

extern "C" int fchmod(int fd, mode_t mode) noexcept {
  // A result of -1 is a refusal with errno set; 0 reports success without changing anything.
  if (const int allowed = ChangeAllowed(); allowed <= 0) return allowed;
  return static_cast<int>(syscall(SYS_fchmod, fd, mode));
}
extern "C" int fchown(int fd, uid_t owner, gid_t group) noexcept {
  if (const int allowed = ChangeAllowed(); allowed <= 0) return allowed;
  return static_cast<int>(syscall(SYS_fchown, fd, owner, group));
}
extern "C" int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) noexcept {
  if (const int allowed = ChangeAllowed(); allowed <= 0) return allowed;
  return static_cast<int>(syscall(SYS_fsetxattr, fd, name, value, size, flags));
}
extern "C" int fremovexattr(int fd, const char* name) noexcept {
  if (const int allowed = ChangeAllowed(); allowed <= 0) return allowed;
  if (odd.attributes_stay) {
    errno = ENOTSUP;
    return -1;
  }
  return static_cast<int>(syscall(SYS_fremovexattr, fd, name));
}

extern "C" int openat(int folder, const char* path, int flags, ...) {
  mode_t mode = 0;
  // The mode argument is read only when these flags say one was passed. O_TMPFILE spans several
  // bits, so the whole mask is compared.
  if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  const int fd = static_cast<int>(syscall(SYS_openat, folder, path, flags, mode));
  // Plain O_CREAT may open a file that already exists, so only O_EXCL or O_TMPFILE counts as a new
  // file.
  const bool created = (flags & O_CREAT && flags & O_EXCL) || (flags & O_TMPFILE) == O_TMPFILE;
  if (fd >= 0 && created && odd.create_wide) {
    // The raw syscall skips the fchmod above, which the scope may set to refuse. Reopening through
    // /proc gives a separate read descriptor that stays open afterwards.
    syscall(SYS_fchmod, fd, 0666);
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const int neighbour = static_cast<int>(syscall(SYS_openat, AT_FDCWD, proc.c_str(), O_RDONLY | O_CLOEXEC, 0));
    std::lock_guard<std::mutex> lock(neighbour_mutex);
    if (neighbour >= 0) neighbour_fds.push_back(neighbour);
  }
  return fd;
}

extern "C" int fallocate(int fd, int mode, off_t offset, off_t length) {
  // A step failure is checked before no_reserve.
  if (StepFails("fallocate")) return -1;
  if (odd.no_reserve) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return static_cast<int>(syscall(SYS_fallocate, fd, mode, offset, length));
}

extern "C" int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned flags) noexcept {
  if (StepFails("renameat2")) return -1;
  if (odd.no_exclusive_rename && (flags & RENAME_NOREPLACE)) {
    errno = EINVAL;
    return -1;
  }
  // Only an exchange runs the last-moment action, and only the first one.
  if ((flags & RENAME_EXCHANGE) && before_swap) std::exchange(before_swap, nullptr)();
  return static_cast<int>(syscall(SYS_renameat2, from_folder, from, to_folder, to, flags));
}

extern "C" int unlinkat(int folder, const char* name, int flags) noexcept {
  const char* base = strrchr(name, '/');
  // Only the part after the last '/' is matched; 9 is the length of ".partial-".
  if (odd.hidden_names_stay && strncmp(base ? base + 1 : name, ".partial-", 9) == 0) {
    errno = EPERM;
    return -1;
  }
  return static_cast<int>(syscall(SYS_unlinkat, folder, name, flags));
}

extern "C" int fstatfs(int fd, struct statfs* buf) noexcept {
  const int result = static_cast<int>(syscall(SYS_fstatfs, fd, buf));
  // f_type is replaced only when the real call succeeded.
  if (result == 0 && odd.shown_type) buf->f_type = odd.shown_type;
  return result;
}

extern "C" ssize_t pwrite(int fd, const void* buffer, size_t count, off_t at) {
  if (StepFails("pwrite")) return -1;
  return syscall(SYS_pwrite64, fd, buffer, count, at);
}
// Forwarding keeps pwrite64 calls on the same step counter as pwrite.
extern "C" ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t at) { return pwrite(fd, buffer, count, at); }

extern "C" int fsync(int fd) {
  if (StepFails("fsync")) return -1;
  return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int ftruncate(int fd, off_t length) noexcept {
  if (StepFails("ftruncate")) return -1;
  return static_cast<int>(syscall(SYS_ftruncate, fd, length));
}
extern "C" int ftruncate64(int fd, off_t length) noexcept { return ftruncate(fd, length); }
