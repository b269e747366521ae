// Files and folders on POSIX calls: buffered streams with the program's line rule,
// folder listing, the current folder and the executable's folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "platform/files/file_replace.h"
#include "platform/files/files.h"
#include "platform/files/save_way.h"
#include "platform/files/size_limit.h"

constexpr size_t kBufferSize = 64 * 1024;

// One open file. Reads go through `in` (bytes [in_pos, in_end) not yet taken);
// writes collect in `out`. A stream opened for both keeps at most one of the two
// buffers filled: switching direction flushes or gives back the other.
//
// A stream from WriteFile changes its file only when it is closed without a failure,
// so the target is always either the old file, whole, or the new one. Where the new
// content goes into the file itself, the stream holds all of it until then.
struct Stream {
  int fd = -1;
  bool readable = false;
  bool writeable = false;
  bool failed = false;
  int error = 0;  // the errno of the first failure
  bool holds_all = false;
  std::string in;
  size_t in_pos = 0;
  size_t in_end = 0;
  std::string out;
  std::optional<Replacement> replacement;
};

namespace {

void Fail(Stream& s) {
  if (!s.failed) s.error = errno;
  s.failed = true;
}

// Writes all of it, or fails: also, before a byte is written, where it would take
// the file past the file-size limit.
bool WriteAll(int fd, const char* data, size_t count) {
  const off_t at = lseek(fd, 0, SEEK_CUR);  // fails for a pipe, which has no limit
  if (at >= 0 && !WithinFileSizeLimit(static_cast<uint64_t>(at) + count)) return false;
  while (count > 0) {
    ssize_t n = write(fd, data, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

// Writes what `out` holds; false (and the stream failed) when the system refuses.
bool FlushOut(Stream& s) {
  if (s.out.empty() || s.holds_all) return true;
  bool ok = WriteAll(s.fd, s.out.data(), s.out.size());
  s.out.clear();
  if (!ok) Fail(s);
  return ok;
}

// Before a write: bytes read ahead are given back, so the write lands where the
// reader stands.
void DropReadAhead(Stream& s) {
  size_t unread = s.in_end - s.in_pos;
  if (unread > 0 && lseek(s.fd, -static_cast<off_t>(unread), SEEK_CUR) < 0) Fail(s);
  s.in_pos = s.in_end = 0;
}

// Makes sure at least one unread byte is buffered; false at the end or on an error.
bool FillIn(Stream& s) {
  if (s.in_pos < s.in_end) return true;
  if (!s.readable) return false;
  if (!FlushOut(s)) return false;
  if (s.in.size() < kBufferSize) s.in.resize(kBufferSize);
  s.in_pos = s.in_end = 0;
  for (;;) {
    ssize_t n = read(s.fd, s.in.data(), kBufferSize);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(s);
      return false;
    }
    s.in_end = static_cast<size_t>(n);
    return n > 0;
  }
}

// Opens without waiting for the other end of a FIFO: for reading, the open of a FIFO
// waits until a writer opens it too, for writing until a reader does, which may be
// never. With O_NONBLOCK it does not wait (for writing it fails at once). The flag
// goes again once the descriptor is open, so that reads and writes wait as usual;
// a FIFO no one writes reads as empty. A file under another program's lease (file
// servers) refuses such an open with EAGAIN, which a FIFO never gives: that open
// waits, as any other would, for the lease to be given up.
int OpenWithoutWaiting(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == EAGAIN) fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return -1;
  const int status = fcntl(fd, F_GETFL);
  if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// nullptr (ENOMEM) where memory runs out; `fd` is closed then.
StreamPtr MakeStream(int fd, bool readable, bool writeable) {
  StreamPtr s(new (std::nothrow) Stream);
  if (!s) {
    close(fd);
    errno = ENOMEM;
    return nullptr;
  }
  s->fd = fd;
  s->readable = readable;
  s->writeable = writeable;
  return s;
}

}  // namespace

void StreamCloser::operator()(Stream* s) const {
  if (!s) return;
  if (s->replacement) {
    DiscardReplacement(*s->replacement, s->fd);  // never finished: the old file stays as it was
  } else {
    FlushOut(*s);
    if (s->fd >= 0) close(s->fd);
  }
  delete s;
}

StreamPtr ReadFile(const std::string& path) {
  if (path.empty()) return nullptr;
  int fd = OpenWithoutWaiting(path, O_RDONLY);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  return MakeStream(fd, true, false);
}

StreamPtr WriteFile(const std::string& path) {
  Replacement r;
  const int fd = BeginReplacement(path, r);
  if (fd < 0) return nullptr;
  StreamPtr s = MakeStream(fd, false, true);
  if (!s) {
    DiscardReplacement(r, -1);
    return nullptr;
  }
  s->holds_all = r.in_place;
  s->replacement = std::move(r);
  return s;
}

StreamPtr OpenFile(const std::string& path, bool readable, bool writeable) {
  if (path.empty() || (!readable && !writeable)) return nullptr;
  if (!writeable) return ReadFile(path);
  int fd = OpenWithoutWaiting(path, readable ? O_RDWR : O_WRONLY);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ReadOnlyFile(st)) {
    close(fd);
    return nullptr;
  }
  return MakeStream(fd, readable, writeable);
}

bool CloseFile(StreamPtr& stream) {
  if (!stream) return false;
  std::unique_ptr<Stream> s(stream.release());
  // A stream that holds all leaves it to the commit, which writes it in place.
  const bool written = FlushOut(*s) && !s->failed;
  const int fd = std::exchange(s->fd, -1);
  if (s->replacement) {
    if (written) return CommitReplacement(*s->replacement, fd, s->out);
    errno = s->error;
    DiscardReplacement(*s->replacement, fd);
    return false;
  }
  const bool closed = close(fd) == 0;
  if (!written) errno = s->error;
  return written && closed;
}

bool Eof(Stream& stream) { return !FillIn(stream); }

std::string ReadLine(Stream& s) {
  std::string line;
  while (FillIn(s)) {
    const char* begin = s.in.data() + s.in_pos;
    const char* end = s.in.data() + s.in_end;
    const char* p = begin;
    while (p < end && *p != '\n' && *p != '\0') ++p;
    for (const char* q = begin; q < p;) {  // copy the run, leaving out every CR
      const char* cr = static_cast<const char*>(memchr(q, '\r', static_cast<size_t>(p - q)));
      const char* stop = cr ? cr : p;
      line.append(q, static_cast<size_t>(stop - q));
      q = cr ? cr + 1 : p;
    }
    s.in_pos += static_cast<size_t>(p - begin);
    if (p < end) {  // the LF or NUL ends the line and is taken with it
      ++s.in_pos;
      break;
    }
  }
  return line;
}

size_t WriteBytes(Stream& s, const char* buffer, size_t count) {
  if (!s.writeable) {
    errno = EBADF;
    Fail(s);
    return 0;
  }
  DropReadAhead(s);
  if (!s.holds_all && s.out.size() + count > kBufferSize) {
    if (!FlushOut(s)) return 0;
    if (count >= kBufferSize) {
      if (!WriteAll(s.fd, buffer, count)) {
        Fail(s);
        return 0;
      }
      return count;
    }
  }
  try {
    s.out.append(buffer, count);
  } catch (const std::bad_alloc&) {  // the stream fails, as on a full disk
    errno = ENOMEM;
    Fail(s);
    return 0;
  }
  return count;
}

void WriteString(Stream& s, const std::string& text) { WriteBytes(s, text.data(), text.size()); }

void WriteLine(Stream& s, const std::string& line) {
  WriteString(s, line);
  WriteBytes(s, "\r\n", 2);
}

size_t ReadBytes(Stream& s, char* buffer, size_t count) {
  size_t done = 0;
  while (done < count && FillIn(s)) {
    size_t n = std::min(count - done, s.in_end - s.in_pos);
    memcpy(buffer + done, s.in.data() + s.in_pos, n);
    s.in_pos += n;
    done += n;
  }
  return done;
}

bool StreamFailed(Stream& stream) { return stream.failed; }

int64_t RegularFileSize(Stream& stream) {
  struct stat st;
  if (fstat(stream.fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return st.st_size;
}

bool FileOpens(const std::string& path, bool readable, bool writeable) {
  StreamPtr file = OpenFile(path, readable, writeable);
  return file && CloseFile(file);
}

int FileType(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return FILETYPE_NONE;
  if (S_ISDIR(st.st_mode)) return FILETYPE_DIR;
  if (S_ISREG(st.st_mode)) return FILETYPE_FILE;
  return FILETYPE_NONE;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (a.empty() || b.empty() || stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return SameInode(sa, sb);
}

bool CreateDir(const std::string& path) { return !path.empty() && mkdir(path.c_str(), 0777) == 0; }

bool DeleteFile(const std::string& path) {
  struct stat st;
  if (path.empty() || lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return unlink(path.c_str()) == 0;
}

std::vector<std::string> ListDir(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = path.empty() ? nullptr : opendir(path.c_str());
  if (!dir) return names;
  while (struct dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  return names;
}

std::string CurrentDir() {
  std::string buffer(PATH_MAX, '\0');
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return "";
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(strlen(buffer.c_str()));
  while (buffer.size() > 1 && buffer.back() == '/') buffer.pop_back();
  return buffer;
}

bool ChangeDir(const std::string& path) { return !path.empty() && chdir(path.c_str()) == 0; }

std::string AppDir() {
  std::string buffer(PATH_MAX, '\0');
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0) return CurrentDir();
  buffer.resize(static_cast<size_t>(n));
  size_t slash = buffer.rfind('/');
  if (slash == std::string::npos) return CurrentDir();
  buffer.resize(slash == 0 ? 1 : slash);
  return buffer;
}
