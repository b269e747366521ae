// Writing into the file itself: the one way to keep its inode, its other names, and
// whatever about it no new file could be given. Every step that can fail comes
// while the way back is still open: the old content is kept first, the space for the
// new one is reserved before a byte changes, and the file is shortened only once the
// new bytes are on the disk. A program killed in the middle, or a machine that loses
// power, can leave the file part-written, and a reader can see it part-written while
// the save runs.
#include "platform/files/in_place_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/files/old_content.h"
#include "platform/files/size_limit.h"

namespace {

// How long a save waits for another program that holds a lock on the file: far
// longer than any save of ours takes, short enough not to hang the program.
constexpr auto kLongestWaitForTurn = std::chrono::seconds(10);

// Whether the lock that stands in the way of a turn is only a read lock. Anyone who
// may read the file can take one, so it must not hold a save back; a write lock is
// held by another save, or by a program that may write the file anyway.
bool OnlyReadLocked(int fd, struct flock whole) {
  return fcntl(fd, F_OFD_GETLK, &whole) == 0 && whole.l_type == F_RDLCK;
}

// Two saves writing one file at once would leave neither content: in-place saves
// take turns, by a lock on the whole file that lasts until its descriptor closes.
// A file system that keeps no locks, or a reader's lock in the way, lets the save go
// on without a turn.
bool TakeTurn(int fd) {
  struct flock whole = {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  const auto give_up = std::chrono::steady_clock::now() + kLongestWaitForTurn;
  while (fcntl(fd, F_OFD_SETLK, &whole) != 0) {
    if (errno == EINVAL || errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return true;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return false;
    if (errno != EINTR && OnlyReadLocked(fd, whole)) return true;
    if (std::chrono::steady_clock::now() >= give_up) {
      errno = EAGAIN;
      return false;
    }
    usleep(2000);
  }
  return true;
}

// The old content, read only once the save may go on: its size first, for a file
// that would pass the file-size limit, old or new, is not touched at all. Reading
// may set the access time, which goes back where the reading fails.
bool KeepOld(int fd, size_t new_size, OldContent& old) {
  if (fstat(fd, &old.st) != 0) return false;
  if (!WithinFileSizeLimit(std::max(static_cast<size_t>(old.st.st_size), new_size))) return false;
  if (KeepOldContent(fd, old)) return true;
  const int error = errno;
  GiveBackTimes(fd, old.st);
  errno = error;
  return false;
}

}  // namespace

bool WriteInPlace(int fd, const std::string& content, const std::function<bool()>& still_named) {
  OldContent old;
  if (!TakeTurn(fd) || !still_named() || !KeepOld(fd, content.size(), old)) return false;
  const off_t new_size = static_cast<off_t>(content.size());
  const bool began_writing = Reserve(fd, 0, new_size);
  bool ok = began_writing && WriteAllAt(fd, content.data(), content.size(), 0) && fsync(fd) == 0 && still_named();
  bool shortened = false;
  if (ok && new_size < old.st.st_size) {
    shortened = ftruncate(fd, new_size) == 0;
    ok = shortened && fsync(fd) == 0 && still_named();
  }
  if (ok) return true;
  const int error = errno;
  errno = PutBackOldContent(fd, old, content.size(), began_writing, shortened) ? error : ENOTRECOVERABLE;
  return false;
}
