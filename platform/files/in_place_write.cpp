// Writing into the file itself: the one way to keep its inode, its other names, and
// whatever about it no new file could be given. Every step that can fail comes
// while the way back is still open: the old bytes are kept first, the space for the
// larger of the two contents is reserved before a byte changes, and the file is
// shortened only once the new bytes are on the disk, so that the old ones always
// fit back. A program killed in the middle, or a machine that loses power, can leave
// the file part-written, and a reader can see it part-written while the save runs.
#include "platform/files/in_place_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <new>
#include <utility>
#include <vector>

#include "platform/files/size_limit.h"

namespace {

// How long a save waits for another program that holds a lock on the file: far
// longer than any save of ours takes, short enough not to hang the program.
constexpr auto kLongestWaitForTurn = std::chrono::seconds(10);

// What a failed save puts back.
struct OldFile {
  struct stat st = {};
  std::string bytes;
  std::vector<std::pair<off_t, off_t>> holes;  // [begin, end) of a sparse file that hold no blocks
};

// Two saves writing one file at once would leave neither content: in-place saves
// take turns, by a lock on the whole file that lasts until its descriptor closes.
// A file system that keeps no locks is written without.
bool TakeTurn(int fd) {
  struct flock whole = {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  const auto give_up = std::chrono::steady_clock::now() + kLongestWaitForTurn;
  while (fcntl(fd, F_OFD_SETLK, &whole) != 0) {
    if (errno == EINVAL || errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return true;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= give_up) {
      errno = EAGAIN;
      return false;
    }
    usleep(2000);
  }
  return true;
}

bool WriteAllAt(int fd, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {  // took nothing, and said nothing
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Reads the whole file, whose size was `size` a moment ago, into `bytes`. The buffer
// is sized once: a file that grew meanwhile is read on in steps.
bool ReadAllAt(int fd, off_t size, std::string& bytes) {
  bytes.resize(static_cast<size_t>(size) + 1);  // one more, to see the end
  size_t done = 0;
  for (;;) {
    if (done == bytes.size()) bytes.resize(done + 65536);  // it grew meanwhile
    const ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return true;
}

// The holes of a sparse file: where it holds fewer blocks than its size needs.
void FindHoles(int fd, const struct stat& st, off_t size, std::vector<std::pair<off_t, off_t>>& holes) {
  if (st.st_blocks * 512 >= size) return;
  for (off_t at = 0; at < size;) {
    const off_t hole = lseek(fd, at, SEEK_HOLE);
    if (hole < 0 || hole >= size) return;
    off_t data = lseek(fd, hole, SEEK_DATA);
    if (data < 0 || data > size) data = size;  // ENXIO: a hole to the end
    holes.emplace_back(hole, data);
    at = data;
  }
}

// Held in memory, as the new content is: a copy on disk would need a folder this
// user may write, which a file saved in place often lacks.
bool KeepOld(int fd, OldFile& old) try {
  if (fstat(fd, &old.st) != 0 || !ReadAllAt(fd, old.st.st_size, old.bytes)) return false;
  FindHoles(fd, old.st, static_cast<off_t>(old.bytes.size()), old.holes);
  return true;
} catch (const std::bad_alloc&) {
  errno = ENOMEM;
  return false;
}

// Space for `size` bytes, so that a full disk or quota fails before a byte changes;
// a file system that cannot reserve is written without.
bool Reserve(int fd, off_t size) {
  if (size == 0) return true;
  int result;
  do {
    result = fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size);
  } while (result != 0 && errno == EINTR);
  return result == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

bool Sync(int fd) { return fsync(fd) == 0; }

// A write takes a file's set-user-ID and set-group-ID bits; its owner gives them
// back. Another user may not, and the system's rule for writes stands.
void GiveBackSetIdBits(int fd, const struct stat& before) {
  const mode_t bits = before.st_mode & (S_ISUID | S_ISGID);
  struct stat now;
  if (bits == 0 || fstat(fd, &now) != 0 || (now.st_mode & bits) == bits) return;
  fchmod(fd, (now.st_mode & 07777) | bits);
}

// Makes the file what it was: its bytes (where the save began writing them over) and
// size, the blocks it held (the reserve may have taken some and failed part-way),
// and, where this user may set them, its set-ID bits and times. False when the old
// bytes are not back.
bool PutBack(int fd, const OldFile& old, size_t new_size, bool began_writing) {
  const off_t size = static_cast<off_t>(old.bytes.size());
  bool whole = !began_writing || WriteAllAt(fd, old.bytes);
  // Cuts off what the new content or the reserve added beyond the old end.
  if (new_size > old.bytes.size()) whole = ftruncate(fd, size) == 0 && whole;
  for (const auto& [begin, end] : old.holes)
    fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, begin, end - begin);
  GiveBackSetIdBits(fd, old.st);
  const struct timespec times[2] = {old.st.st_atim, old.st.st_mtim};
  futimens(fd, times);
  return (!began_writing || Sync(fd)) && whole;
}

}  // namespace

bool WriteInPlace(int fd, const std::string& content, const std::function<bool()>& still_named) {
  OldFile old;
  if (!TakeTurn(fd) || !still_named() || !KeepOld(fd, old)) return false;
  const size_t larger = std::max(old.bytes.size(), content.size());
  if (!WithinFileSizeLimit(larger)) return false;
  const bool began_writing = Reserve(fd, static_cast<off_t>(larger));
  bool ok = began_writing && WriteAllAt(fd, content) && Sync(fd) && still_named();
  if (ok && content.size() < old.bytes.size())
    ok = ftruncate(fd, static_cast<off_t>(content.size())) == 0 && Sync(fd) && still_named();
  if (ok) return true;
  const int error = errno;
  errno = PutBack(fd, old, content.size(), began_writing) ? error : ENOTRECOVERABLE;
  return false;
}
