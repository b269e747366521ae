// Writing a file as a whole: the new content goes to a file beside the target and
// takes the target's place only once all of it is written, so a write that fails
// part-way (a full disk, a quota) leaves the old file as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "platform/platform.h"
#include "platform/stream_internal.h"

namespace {

constexpr int kMaxLinkHops = 40;  // as many as the system follows itself

// The file that a path finally names: a symbolic link is followed to the file it
// points to (which need not exist yet), so a link stays a link after the write.
// A loop is returned as it stands; the stat that follows fails on it.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < kMaxLinkHops; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    ssize_t n = readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<size_t>(n) >= link.size()) return path;
    link.resize(static_cast<size_t>(n));
    if (link[0] == '/') {
      path = link;
    } else {
      size_t slash = path.rfind('/');
      path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + link;
    }
  }
  return path;
}

std::string RandomPart() {
  static std::mt19937_64 engine{std::random_device{}()};
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string part(10, '\0');
  for (char& c : part) c = kLetters[engine() % (sizeof kLetters - 1)];
  return part;
}

// Creates a new, hidden file in the target's folder (a rename only moves a file
// within one file system). Its mode is that of any new file, 0666 less the umask.
// The name leaves the target's own name out, so a left-over one never looks like a
// page or a script. -1 when the folder does not take a new file.
int CreateBeside(const std::string& target, std::string& temp_path) {
  size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = folder + ".partial-" + RandomPart();
    int fd = open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

StreamPtr WriteFile(const std::string& path) {
  if (path.empty()) return nullptr;
  const std::string target = FollowLinks(path);
  struct stat st;
  const bool exists = stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return nullptr;
  // Only a regular file is replaced, and only one this user may write: a folder, a
  // device or a read-only file stays as it is.
  if (exists && (!S_ISREG(st.st_mode) || ReadOnlyFile(st) || access(target.c_str(), W_OK) != 0)) return nullptr;

  std::string temp_path;
  int fd = CreateBeside(target, temp_path);
  if (fd < 0) return nullptr;
  if (exists) {
    // The replacement keeps the permission bits of the file it replaces, and its
    // owner where the system lets it (a plain user cannot give a file away; it is
    // then theirs, as a file they had created).
    [[maybe_unused]] int owner_kept = fchown(fd, st.st_uid, st.st_gid);
    if (fchmod(fd, st.st_mode & 07777) != 0) {
      close(fd);
      unlink(temp_path.c_str());
      return nullptr;
    }
  }
  StreamPtr s = MakeStream(fd, false, true);
  s->temp_path = temp_path;
  s->target_path = target;
  return s;
}

bool CommitReplacement(Stream& s) {
  bool ok = FlushOut(s) && !s.failed;
  if (ok && fsync(s.fd) != 0) ok = false;
  if (close(s.fd) != 0) ok = false;
  s.fd = -1;
  if (ok && rename(s.temp_path.c_str(), s.target_path.c_str()) != 0) ok = false;
  if (!ok) unlink(s.temp_path.c_str());
  s.temp_path.clear();
  return ok;
}

void DiscardReplacement(Stream& s) {
  if (s.fd >= 0) close(s.fd);
  s.fd = -1;
  unlink(s.temp_path.c_str());
  s.temp_path.clear();
}
