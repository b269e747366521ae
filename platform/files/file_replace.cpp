// Saving a file as a whole: the new content goes to a new file beside the target,
// which takes the target's place only once all of it is written, so a write that
// fails part-way (a full disk, a quota) leaves the old file as it was. Where a new
// file cannot be the old one in all but its content, the content goes into the old
// file itself instead.
#include "platform/files/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>
#include <utility>

#include "platform/files/in_place_write.h"
#include "platform/files/keeping_errno.h"
#include "platform/files/proc_fd.h"
#include "platform/files/save_way.h"
#include "platform/files/temp_file.h"

namespace {

// The file that the walk found, opened anew by its descriptor, not by its name.
int Reopen(const WriteTarget& t, int flags) {
  if (ProcFdAvailable()) return open(ProcPath(t.file).c_str(), flags | O_NOCTTY | O_CLOEXEC);
  const int fd = openat(t.folder, t.name.c_str(), flags | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || (fstat(fd, &st) == 0 && SameInode(st, t.st))) return fd;
  CloseKeepingErrno(fd);
  errno = ESTALE;
  return -1;
}

// Whether `name` in the target's folder holds the file the save began with and, for
// a file to be replaced by a new one, no other name does; ESTALE otherwise, also
// where the name is gone.
bool Holds(const WriteTarget& t, const std::string& name, bool one_name) {
  struct stat now;
  if (fstatat(t.folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameInode(now, t.st) &&
      (!one_name || now.st_nlink == 1))
    return true;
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
  CloseKeepingErrno(fd);
  if (!r.temp_name.empty()) UnlinkKeepingErrno(r.target.folder, r.temp_name.c_str());
  r.temp_name.clear();
  return -1;
}

// The old file's attributes as they are at the end, for its owner may have changed
// them while the save ran; only where the new file is still as it was last given
// them: a change made to it once it has the name is newer still. The set-ID bits
// that writing the new file took stay taken.
bool TakeAttributesAsTheyAreNow(Replacement& r, int fd) {
  FileAttributes now, got;
  if (!ReadAttributes(r.old_file, now) || !ReadAttributes(fd, got)) return false;
  now.mode &= ~r.taken_by_writing;
  if (got != r.given || got == now) return true;
  CopyAttributes(fd, now);
  if (!ReadAttributes(fd, got)) return false;
  if (got != now) {
    errno = EPERM;
    return false;
  }
  r.given = std::move(got);  // a move: nothing to allocate after the swap
  return fsync(fd) == 0;
}

// The complete new file, under its hidden name, takes the old one's name. Where the
// file system can swap two names at once it does, and then looks at what it swapped
// out: a file that is not the one the save began with, or that got another name
// meanwhile, is swapped back and the save fails (ESTALE); attributes changed in the
// last moment carry over. Where the swap back fails too, the old file keeps the
// hidden name, for it must not be lost, and the save fails with ENOTRECOVERABLE.
// Elsewhere a plain rename, after the same look just before.
bool PutInItsPlace(Replacement& r, int fd) {
  const int folder = r.target.folder;
  const char* temp = r.temp_name.c_str();
  const char* name = r.target.name.c_str();
  if (renameat2(folder, temp, folder, name, RENAME_EXCHANGE) != 0) {
    if (errno == ENOENT) errno = ESTALE;  // the name is gone
    if (errno != EINVAL && errno != ENOSYS) return false;
    return Holds(r.target, r.target.name, true) && renameat(folder, temp, folder, name) == 0;
  }
  // What was swapped out now has the hidden name.
  if (Holds(r.target, r.temp_name, true) && TakeAttributesAsTheyAreNow(r, fd) && unlinkat(folder, temp, 0) == 0)
    return true;
  const int error = errno;
  if (renameat2(folder, temp, folder, name, RENAME_EXCHANGE) == 0) {
    errno = error;
  } else {
    r.temp_name.clear();
    errno = ENOTRECOVERABLE;
  }
  return false;
}

// A new file for a name where none stood: it takes the name only while that is free.
bool PlaceUnderFreeName(Replacement& r, int fd) {
  const int folder = r.target.folder;
  const bool placed = r.temp_name.empty();  // an unnamed file takes the free name at once
  if (placed && !LinkUnnamed(fd, folder, r.target.name.c_str())) {
    CloseKeepingErrno(fd);
    return false;
  }
  if (close(fd) != 0) {  // a network file system may tell of a failed write only now
    if (placed) UnlinkKeepingErrno(folder, r.target.name.c_str());
    return false;
  }
  return placed || RenameIfFree(folder, r.temp_name, r.target.name);
}

// Where a file stood: the new one takes its attributes as they are now, then its name.
bool PlaceOverOldFile(Replacement& r, int fd) {
  // After the sync, the close has nothing of its own to tell: it comes last.
  bool ok = ReadAttributes(fd, r.given);
  r.taken_by_writing = r.old.mode & ~r.given.mode & (S_ISUID | S_ISGID);
  const bool named = !r.temp_name.empty();
  ok = ok && TakeAttributesAsTheyAreNow(r, fd) && (named || NameUnnamed(fd, r.target.folder, r.temp_name)) &&
       PutInItsPlace(r, fd);
  CloseKeepingErrno(fd);
  return ok;
}

bool CommitNewFile(Replacement& r, int fd) {
  // Truncated to its own length, as a save in place truncates the file, so that the
  // system takes the set-ID bits as it would there, also where nothing was written.
  struct stat st;
  if (fstat(fd, &st) != 0 || ftruncate(fd, st.st_size) != 0 || fsync(fd) != 0) {
    CloseKeepingErrno(fd);
    return false;
  }
  const bool ok = r.target.file >= 0 ? PlaceOverOldFile(r, fd) : PlaceUnderFreeName(r, fd);
  if (ok) r.temp_name.clear();  // it is the target's name now
  return ok;
}

bool CommitInPlace(Replacement& r, int fd, const std::string& content) {
  const bool ok = WriteInPlace(fd, content, [&r] { return Holds(r.target, r.target.name, false); });
  CloseKeepingErrno(fd);  // after the sync it has nothing of its own to tell
  return ok;
}

}  // namespace

int BeginReplacement(const std::string& path, Replacement& r) try {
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
  if (ReadOnlyFile(t.st) || !MayWriteInto(t)) return fail(EACCES);
  if (NewFileMayTakeItsPlace(t)) {
    r.old_file = Reopen(t, O_WRONLY);
    if (r.old_file < 0) return fail(0);
    if (ReadAttributes(r.old_file, r.old)) {
      const int fd = CreateLikeOld(r);
      if (fd >= 0) return fd;
    }
    close(std::exchange(r.old_file, -1));
  }
  r.in_place = true;
  const int fd = Reopen(t, O_RDWR);
  return fd >= 0 ? fd : fail(0);
} catch (const std::bad_alloc&) {  // no descriptor but those `r` holds is open then
  errno = ENOMEM;
  DiscardReplacement(r, -1);
  return -1;
}

bool CommitReplacement(Replacement& r, int fd, const std::string& held) {
  const bool ok = r.in_place ? CommitInPlace(r, fd, held) : CommitNewFile(r, fd);
  DiscardReplacement(r, -1);
  return ok;
}

void DiscardReplacement(Replacement& r, int fd) {
  const int error = errno;
  if (fd >= 0) close(fd);
  if (r.old_file >= 0) close(r.old_file);
  if (!r.temp_name.empty()) unlinkat(r.target.folder, r.temp_name.c_str(), 0);
  ReleaseWriteTarget(r.target);
  r = Replacement();
  errno = error;
}
