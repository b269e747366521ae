// Keeping a file's old content, and putting it back, for a save that writes into the
// file itself. The put-back only writes over blocks the file holds, so it needs no
// new space; holes go back as holes.
#include "platform/files/old_content.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace {

// The ranges of the file that hold bytes: a file that holds blocks for all its size
// is one range; a sparse one's holes are left out, as the system reports them.
void FindData(int fd, const struct stat& st, std::vector<DataRange>& data) {
  const off_t size = st.st_size;
  data.clear();
  if (st.st_blocks * 512 < size) {
    for (off_t at = 0;;) {
      const off_t begin = lseek(fd, at, SEEK_DATA);
      if ((begin < 0 && errno == ENXIO) || begin >= size) return;  // holes to the end
      off_t end = begin < 0 ? -1 : lseek(fd, begin, SEEK_HOLE);
      if (end <= begin) break;  // no map of holes here: all of it counts as data
      data.push_back({begin, std::min(end, size)});
      at = data.back().end;
      if (at >= size) return;
    }
    data.clear();
  }
  if (size > 0) data.push_back({0, size});
}

// Reads [at, at + count) into `into`; the number of bytes read, fewer where the file
// ends before (another program shortened it meanwhile); -1 on failure.
ssize_t ReadAllAt(int fd, char* into, size_t count, off_t at) {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = pread(fd, into + done, count - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

bool ReadData(int fd, OldContent& old) {
  size_t total = 0;
  for (const DataRange& r : old.data) total += static_cast<size_t>(r.end - r.begin);
  old.bytes.resize(total);
  size_t at = 0;
  for (size_t i = 0; i < old.data.size(); ++i) {
    DataRange& r = old.data[i];
    const size_t length = static_cast<size_t>(r.end - r.begin);
    const ssize_t got = ReadAllAt(fd, old.bytes.data() + at, length, r.begin);
    if (got < 0) return false;
    at += static_cast<size_t>(got);
    if (static_cast<size_t>(got) < length) {  // it ends here now
      r.end = r.begin + got;
      old.data.resize(i + 1);
      old.st.st_size = r.end;
      break;
    }
  }
  old.bytes.resize(at);
  return true;
}

bool WriteData(int fd, const OldContent& old) {
  size_t at = 0;
  for (const DataRange& r : old.data) {
    const size_t length = static_cast<size_t>(r.end - r.begin);
    if (!WriteAllAt(fd, old.bytes.data() + at, length, r.begin)) return false;
    at += length;
  }
  return true;
}

// Makes the holes before `upto` holes again: the new content or the reserve filled
// them. Where the file system cannot punch a hole and the new content `filled` it,
// zeros are written, which read as the hole did.
bool RefillHoles(int fd, const OldContent& old, off_t upto, bool filled) {
  static const std::string kZeros(65536, '\0');
  off_t at = 0;
  for (size_t i = 0; i <= old.data.size() && at < upto; ++i) {
    const off_t end = std::min(upto, i < old.data.size() ? old.data[i].begin : old.st.st_size);
    if (end > at && fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, at, end - at) != 0 && filled)
      for (off_t zero = at; zero < end; zero += static_cast<off_t>(kZeros.size()))
        if (!WriteAllAt(fd, kZeros.data(), static_cast<size_t>(std::min<off_t>(end - zero, kZeros.size())), zero))
          return false;
    if (i < old.data.size()) at = old.data[i].end;
  }
  return true;
}

// Space again for the data ranges from `from` on, which shortening the file gave up.
bool ReserveTail(int fd, const OldContent& old, off_t from) {
  for (const DataRange& r : old.data) {
    const off_t begin = std::max(r.begin, from);
    if (begin < r.end && !Reserve(fd, begin, r.end - begin)) return false;
  }
  return true;
}

// A write takes a file's set-user-ID and set-group-ID bits; its owner gives them
// back, as far as the system lets her (a set-group-ID bit only while she is in the
// file's group). Another user may not, and the system's rule for writes stands.
void GiveBackSetIdBits(int fd, const struct stat& before) {
  const mode_t bits = before.st_mode & (S_ISUID | S_ISGID);
  struct stat now;
  if (bits == 0 || fstat(fd, &now) != 0 || (now.st_mode & bits) == bits) return;
  fchmod(fd, (now.st_mode & 07777) | bits);
}

}  // namespace

bool KeepOldContent(int fd, OldContent& old) try {
  FindData(fd, old.st, old.data);
  return ReadData(fd, old);
} catch (const std::bad_alloc&) {
  errno = ENOMEM;
  return false;
}

bool Reserve(int fd, off_t at, off_t length) {
  if (length <= 0) return true;
  int result;
  do {
    result = fallocate(fd, FALLOC_FL_KEEP_SIZE, at, length);
  } while (result != 0 && errno == EINTR);
  return result == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

bool WriteAllAt(int fd, const char* bytes, size_t count, off_t at) {
  for (size_t done = 0; done < count;) {
    const ssize_t n = pwrite(fd, bytes + done, count - done, at + static_cast<off_t>(done));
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

bool PutBackOldContent(int fd, const OldContent& old, size_t new_size, bool began_writing, bool shortened) {
  const off_t size = old.st.st_size;
  const off_t reached = std::min(size, static_cast<off_t>(new_size));
  if (shortened && !ReserveTail(fd, old, reached)) return false;
  bool whole = !began_writing || WriteData(fd, old);
  whole = RefillHoles(fd, old, reached, began_writing) && whole;
  // Cut back to the old end: what the new content or the reserve added past it goes.
  struct stat now;
  if (fstat(fd, &now) != 0 || now.st_size != size || now.st_blocks > old.st.st_blocks)
    whole = ftruncate(fd, size) == 0 && whole;
  GiveBackSetIdBits(fd, old.st);
  GiveBackTimes(fd, old.st);
  return (!began_writing || fsync(fd) == 0) && whole;
}

void GiveBackTimes(int fd, const struct stat& st) {
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  futimens(fd, times);
}
