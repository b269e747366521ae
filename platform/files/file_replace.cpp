// Saving a file as a whole: the new content goes to a new file beside the target,
// which takes the target's place only once all of it is written, so a write that
// fails part-way (a full disk, a quota) leaves the old file as it was. Where a new
// file cannot be the old one in all but its content, the content goes into the old
// file itself instead.
#include "platform/files/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/in_place_write.h"
#include "platform/files/proc_fd.h"
#include "platform/files/temp_file.h"

namespace {

// The file that the walk found, opened anew by its descriptor, not by its name.
int Reopen(const WriteTarget& t, int flags) {
  if (ProcFdAvailable()) return open(ProcPath(t.file).c_str(), flags | O_NOCTTY | O_CLOEXEC);
  const int fd = openat(t.folder, t.name.c_str(), flags | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || (fstat(fd, &st) == 0 && st.st_dev == t.st.st_dev && st.st_ino == t.st.st_ino)) return fd;
  close(fd);
  errno = ESTALE;
  return -1;
}

// Whether this user may write the file, as the system judges it when it is opened.
bool MayWrite(const WriteTarget& t) {
  const int fd = Reopen(t, O_WRONLY);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

// In a sticky folder only the file's owner or the folder's may put another file in
// its place (or a user whom the system lets override that; they write in place).
bool MayRenameOver(const WriteTarget& t) {
  struct stat folder;
  return fstat(t.folder, &folder) == 0 &&
         (!(folder.st_mode & S_ISVTX) || t.st.st_uid == geteuid() || folder.st_uid == geteuid());
}

// Whether the name still holds the file the save began with and, for a file to be
// replaced by a new one, no other name does; ESTALE otherwise.
bool StillTheFile(const WriteTarget& t, bool one_name) {
  struct stat now, held;
  if (fstatat(t.folder, t.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || fstat(t.file, &held) != 0) return false;
  if (now.st_dev == held.st_dev && now.st_ino == held.st_ino && (!one_name || held.st_nlink == 1)) return true;
  errno = ESTALE;
  return false;
}

// As created, the new file must be open to nobody but this user: a descriptor that
// another user opened now would stay theirs whatever the file became later.
bool OpenToNobodyElse(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// A new file beside the target that reads back exactly like the old one but for its
// content; -1 (nothing left behind) where there can be none: the folder takes no new
// file from this user, the file system opens it to others as it creates it, or it
// cannot be made the same.
int CreateLikeOld(Replacement& r) {
  const int fd = CreateBeside(r.target.folder, 0600, r.temp_name);
  if (fd < 0) return -1;
  if (OpenToNobodyElse(fd)) {
    CopyAttributes(fd, r.old);
    FileAttributes got;
    if (ReadAttributes(fd, got) && got == r.old) return fd;
  }
  close(fd);
  if (!r.temp_name.empty()) unlinkat(r.target.folder, r.temp_name.c_str(), 0);
  r.temp_name.clear();
  return -1;
}

// The old file's attributes as they are at the end, for its owner may have changed
// them while the save ran. The system's rule stays: what writing the new file took
// from its set-user-ID and set-group-ID bits, writing the old one would have taken.
bool TakeAttributesAsTheyAreNow(const Replacement& r, int fd) {
  FileAttributes now, got;
  if (!ReadAttributes(r.target.file, now) || !ReadAttributes(fd, got)) return false;
  now.mode &= ~(r.old.mode & ~got.mode & (S_ISUID | S_ISGID));
  if (got == now) return true;
  CopyAttributes(fd, now);
  if (!ReadAttributes(fd, got)) return false;
  if (got == now) return fsync(fd) == 0;
  errno = EPERM;
  return false;
}

bool CommitInPlace(Replacement& r, int fd, const std::string& content) {
  bool ok = StillTheFile(r.target, false) && WriteInPlace(fd, content);
  int error = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  DiscardReplacement(r, -1);
  errno = error;
  return ok;
}

}  // namespace

bool ReadOnlyFile(const struct stat& st) { return S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0; }

int BeginReplacement(const std::string& path, Replacement& r) {
  r = Replacement();
  if (!FindWriteTarget(path, r.target)) return -1;
  const WriteTarget& t = r.target;
  const auto fail = [&r](int error) {
    if (error) errno = error;
    DiscardReplacement(r, -1);
    return -1;
  };
  if (t.file < 0) {  // a new name: the new file is made as any other there
    const int fd = CreateBeside(t.folder, 0666, r.temp_name);
    return fd >= 0 ? fd : fail(0);
  }
  // Only a regular file is written, and only one this user may write: a folder, a
  // device or a read-only file stays as it is.
  if (!S_ISREG(t.st.st_mode)) return fail(S_ISDIR(t.st.st_mode) ? EISDIR : EINVAL);
  if (ReadOnlyFile(t.st)) return fail(EACCES);
  if (t.st.st_nlink == 1 && MayRenameOver(t) && MayWrite(t) && ReadAttributes(t.file, r.old)) {
    const int fd = CreateLikeOld(r);
    if (fd >= 0) return fd;
  }
  r.in_place = true;
  const int fd = Reopen(t, O_RDWR);
  return fd >= 0 ? fd : fail(0);
}

bool CommitReplacement(Replacement& r, int fd, const std::string& held) {
  if (r.in_place) return CommitInPlace(r, fd, held);
  const bool replaces = r.target.file >= 0;
  const int folder = r.target.folder;
  bool placed = false;  // the new file already has the target's name
  // Truncated to its own length, as a save in place truncates the file, so that the
  // system takes the set-ID bits as it would there, also where nothing was written.
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && ftruncate(fd, st.st_size) == 0 && fsync(fd) == 0 &&
            (!replaces || (StillTheFile(r.target, true) && TakeAttributesAsTheyAreNow(r, fd)));
  if (ok && r.temp_name.empty()) {
    if (replaces)
      ok = NameUnnamed(fd, folder, r.temp_name);
    else
      ok = placed = LinkUnnamed(fd, folder, r.target.name);
  }
  int error = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
    if (placed) unlinkat(folder, r.target.name.c_str(), 0);
  }
  if (ok && !placed) {
    ok = replaces ? renameat(folder, r.temp_name.c_str(), folder, r.target.name.c_str()) == 0
                  : RenameIfFree(folder, r.temp_name, r.target.name);
    error = errno;
  }
  if (ok) r.temp_name.clear();  // it is the target's name now
  DiscardReplacement(r, -1);
  errno = error;
  return ok;
}

void DiscardReplacement(Replacement& r, int fd) {
  const int error = errno;
  if (fd >= 0) close(fd);
  if (!r.temp_name.empty()) unlinkat(r.target.folder, r.temp_name.c_str(), 0);
  ReleaseWriteTarget(r.target);
  r = Replacement();
  errno = error;
}
