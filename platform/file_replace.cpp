// Writing a file as a whole: the new content goes to a file beside the target and
// takes the target's place only once all of it is written, so a write that fails
// part-way (a full disk, a quota) leaves the old file as it was.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "platform/file_access.h"
#include "platform/testing.h"
#include "platform/write_target.h"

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

std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// An unnamed file in the folder; it is given a name through /proc at the end.
// -1 where the file system offers none (EOPNOTSUPP; EISDIR or EINVAL from a kernel
// that predates them) and for any other refusal: the named way then runs into the
// same refusal by itself where the folder takes no file at all.
int CreateUnnamed(int folder, mode_t mode) {
  static const bool proc_fd = access("/proc/self/fd", X_OK) == 0;
  if (!UnnamedAllowed() || !proc_fd) return -1;
  return openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

int CreateNamed(int folder, mode_t mode, std::string& temp_name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_name = HiddenName();
    int fd = openat(folder, temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  temp_name.clear();
  return -1;
}

// Gives an unnamed file a name; like any new link, it fails (EEXIST) where the name
// is taken.
bool LinkUnnamed(int fd, int folder, const std::string& name) {
  return linkat(AT_FDCWD, ProcPath(fd).c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Gives a complete unnamed file a hidden name, the step before the rename.
bool NameUnnamed(int fd, int folder, std::string& temp_name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_name = HiddenName();
    if (LinkUnnamed(fd, folder, temp_name)) return true;
    if (errno != EEXIST) break;
  }
  temp_name.clear();
  return false;
}

// Gives the complete named file the target's name only while that is free: a file
// that appeared under it during the save is not replaced without a question.
bool RenameIfFree(int folder, const std::string& from, const std::string& to) {
  if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that rename: a hard link, too, takes only a free name.
  if (linkat(folder, from.c_str(), folder, to.c_str(), 0) == 0) {
    unlinkat(folder, from.c_str(), 0);
    return true;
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

// What the user saving may do with the file: read 4, write 2, execute 1.
unsigned SaverPerms(int folder, const std::string& name) {
  unsigned perms = 0;
  for (const auto& [bit, how] : {std::pair{4u, R_OK}, {2u, W_OK}, {1u, X_OK}})
    if (faccessat(folder, name.c_str(), how, AT_EACCESS) == 0) perms |= bit;
  return perms;
}

// The new file gets the old one's owner, group, mode and ACL as far as the system
// lets it, and is kept only if what it got gives nobody more than the old file
// gave them: a file system may refuse a change, or make something else of it. The
// mode comes after the owner, since a change of owner clears the set-user-ID and
// set-group-ID bits.
bool TakeAccess(int fd, const FileAccess& old, unsigned saver_perms) {
  DropAcl(fd);  // one from the folder's default ACL: only the old file's counts
  struct stat created, st;
  if (fstat(fd, &created) != 0) return false;
  if (fchown(fd, old.owner, old.group) != 0) {
    [[maybe_unused]] const int group_kept = fchown(fd, static_cast<uid_t>(-1), old.group);
  }
  if (fstat(fd, &st) != 0) return false;
  ApplyAccess(fd, AccessOfCopy(old, st.st_uid, st.st_gid, saver_perms));
  FileAccess now;
  return ReadAccess(fd, now) && NoWiderThan(now, old, created.st_uid, saver_perms);
}

}  // namespace

bool ReadOnlyFile(const struct stat& st) { return S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0; }

void AllowUnnamedTempFiles(bool allow) { UnnamedAllowed() = allow; }

int BeginReplacement(const std::string& path, Replacement& r) {
  r = Replacement();
  WriteTarget target;
  if (!FindWriteTarget(path, target)) return -1;
  r.folder = target.folder;
  r.name = std::move(target.name);
  r.replaces = target.exists;
  const auto fail = [&r](int fd, int error) {
    if (error) errno = error;
    DiscardReplacement(r, fd);
    return -1;
  };
  // Only a regular file is replaced, and only one this user may write: a folder, a
  // device or a read-only file stays as it is.
  const struct stat& st = target.st;
  if (r.replaces && !S_ISREG(st.st_mode)) return fail(-1, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  if (r.replaces && ReadOnlyFile(st)) return fail(-1, EACCES);
  const unsigned saver_perms = r.replaces ? SaverPerms(r.folder, r.name) : 0;
  if (r.replaces && !(saver_perms & 2)) return fail(-1, EACCES);
  FileAccess old;
  if (r.replaces && !ReadAccessAt(r.folder, r.name.c_str(), old)) return fail(-1, 0);

  // A file that replaces another starts private and opens up only then; a new one
  // gets what any new file gets there (0666 less the umask, or the folder's default
  // ACL).
  const mode_t mode = r.replaces ? 0600 : 0666;
  int fd = CreateUnnamed(r.folder, mode);
  if (fd < 0) fd = CreateNamed(r.folder, mode, r.temp_name);
  if (fd < 0) return fail(-1, 0);
  if (r.replaces && !TakeAccess(fd, old, saver_perms)) return fail(fd, EPERM);
  return fd;
}

bool CommitReplacement(Replacement& r, int fd) {
  bool placed = false;  // the new file already has the target's name
  bool ok = fsync(fd) == 0;
  if (ok && r.temp_name.empty()) {
    if (r.replaces)
      ok = NameUnnamed(fd, r.folder, r.temp_name);
    else
      ok = placed = LinkUnnamed(fd, r.folder, r.name);
  }
  if (close(fd) != 0 && ok) {
    ok = false;
    const int error = errno;
    if (placed) unlinkat(r.folder, r.name.c_str(), 0);
    errno = error;
  }
  if (ok && !placed)
    ok = r.replaces ? renameat(r.folder, r.temp_name.c_str(), r.folder, r.name.c_str()) == 0
                    : RenameIfFree(r.folder, r.temp_name, r.name);
  if (ok) r.temp_name.clear();  // it is the target's name now
  DiscardReplacement(r, -1);
  return ok;
}

void DiscardReplacement(Replacement& r, int fd) {
  const int error = errno;
  if (fd >= 0) close(fd);
  if (!r.temp_name.empty()) unlinkat(r.folder, r.temp_name.c_str(), 0);
  if (r.folder >= 0) close(r.folder);
  r = Replacement();
  errno = error;
}

bool FileReplaceable(const std::string& path) {
  Replacement r;
  const int fd = BeginReplacement(path, r);
  if (fd < 0) return false;
  DiscardReplacement(r, fd);
  return true;
}
