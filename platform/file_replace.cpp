// Writing a file as a whole: the new content goes to a file beside the target and
// takes the target's place only once all of it is written, so a write that fails
// part-way (a full disk, a quota) leaves the old file as it was.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "platform/platform.h"

namespace {

constexpr int kMaxLinkHops = 40;  // as many as the system follows itself

bool& UnnamedAllowed() {
  static bool allowed = true;
  return allowed;
}

// The file that a path finally names: a symbolic link is followed to the file it
// points to (which need not exist yet), so a link stays a link after the write.
// False, as the system's own ELOOP, for a chain longer than the system follows
// (a loop among them too): replacing the link where the walk stopped would turn a
// link into a file.
bool FollowLinks(std::string& path) {
  for (int hops = 0;; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    if (hops == kMaxLinkHops) return false;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    ssize_t n = readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<size_t>(n) >= link.size()) return false;
    link.resize(static_cast<size_t>(n));
    if (link[0] == '/') {
      path = link;
    } else {
      size_t slash = path.rfind('/');
      path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + link;
    }
  }
}

// The folder part of a path, with its slash; "" for a name in the current folder.
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A hidden name in the folder. It leaves the target's own name out, so a left-over
// one never looks like a page or a script.
std::string HiddenName(const std::string& folder) {
  static std::mt19937_64 engine{std::random_device{}()};
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string part(10, '\0');
  for (char& c : part) c = kLetters[engine() % (sizeof kLetters - 1)];
  return folder + ".partial-" + part;
}

// An unnamed file in the folder; it is given a name through /proc at the end.
// -1 where the file system offers none (EOPNOTSUPP; EISDIR or EINVAL from a kernel
// that predates them) and for any other refusal: the named way then runs into the
// same refusal by itself where the folder takes no file at all.
int CreateUnnamed(const std::string& folder, mode_t mode) {
  static const bool proc_fd = access("/proc/self/fd", X_OK) == 0;
  if (!UnnamedAllowed() || !proc_fd) return -1;
  return open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

int CreateNamed(const std::string& folder, mode_t mode, std::string& temp_path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = HiddenName(folder);
    int fd = open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  temp_path.clear();
  return -1;
}

// Gives a complete unnamed file a hidden name, the step before the rename.
bool NameUnnamed(int fd, const std::string& folder, std::string& temp_path) {
  const std::string fd_path = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = HiddenName(folder);
    if (linkat(AT_FDCWD, fd_path.c_str(), AT_FDCWD, temp_path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) break;
  }
  temp_path.clear();
  return false;
}

// The replacement takes the owner and group of the file it replaces where the
// system lets it. A plain user cannot give a file away, so the full change fails
// for them; the group is then still kept where they are a member of it. The mode
// comes last, since a change of owner clears the set-user-ID and set-group-ID bits.
bool TakeOwnerAndMode(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    [[maybe_unused]] const int group_kept = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  return fchmod(fd, old.st_mode & 07777) == 0;
}

}  // namespace

bool ReadOnlyFile(const struct stat& st) { return S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0; }

void AllowUnnamedTempFiles(bool allow) { UnnamedAllowed() = allow; }

int BeginReplacement(const std::string& path, Replacement& r) {
  r = Replacement();
  if (path.empty()) return -1;
  r.target = path;
  if (!FollowLinks(r.target)) return -1;
  struct stat st;
  const bool exists = stat(r.target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return -1;
  // Only a regular file is replaced, and only one this user may write: a folder, a
  // device or a read-only file stays as it is.
  if (exists && (!S_ISREG(st.st_mode) || ReadOnlyFile(st) || access(r.target.c_str(), W_OK) != 0)) return -1;

  // A file that replaces another starts private and opens up to its mode only then;
  // a new one has the mode of any new file, 0666 less the umask.
  const mode_t mode = exists ? 0600 : 0666;
  const std::string folder = FolderOf(r.target);
  int fd = CreateUnnamed(folder, mode);
  if (fd < 0) fd = CreateNamed(folder, mode, r.temp_path);
  if (fd < 0) return -1;
  if (exists && !TakeOwnerAndMode(fd, st)) {
    EndReplacement(r, fd, false);
    return -1;
  }
  return fd;
}

bool EndReplacement(Replacement& r, int fd, bool keep) {
  bool ok = keep && fsync(fd) == 0;
  if (ok && r.temp_path.empty()) ok = NameUnnamed(fd, FolderOf(r.target), r.temp_path);
  if (close(fd) != 0) ok = false;
  if (ok && rename(r.temp_path.c_str(), r.target.c_str()) != 0) ok = false;
  if (!ok && !r.temp_path.empty()) unlink(r.temp_path.c_str());
  r.temp_path.clear();
  return ok;
}

bool FileReplaceable(const std::string& path) {
  Replacement r;
  const int fd = BeginReplacement(path, r);
  if (fd < 0) return false;
  EndReplacement(r, fd, false);
  return true;
}
