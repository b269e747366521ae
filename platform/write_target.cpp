// Walking the links at the end of a path by hand, so that a link whose target does
// not exist yet still leads to a name to create, and the link stays a link.
#include "platform/write_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kMaxLinkHops = 40;  // as many as the system follows itself

// The system's rule for links in shared folders: in a sticky folder that others may
// write, anyone can plant a link, so only one of this user's or of the folder's
// owner is followed.
bool MayFollow(int folder, const struct stat& link) {
  struct stat st;
  if (fstat(folder, &st) != 0) return false;
  const bool shared = (st.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return !shared || link.st_uid == geteuid() || link.st_uid == st.st_uid;
}

void CloseKeepingErrno(int fd) {
  if (fd < 0 || fd == AT_FDCWD) return;
  const int saved = errno;
  close(fd);
  errno = saved;
}

}  // namespace

bool FindWriteTarget(const std::string& path, WriteTarget& target) {
  target = WriteTarget();
  std::string rest = path;  // what is left to follow, from `base` when relative
  int base = AT_FDCWD;
  for (int hops = 0;; ++hops) {
    const size_t slash = rest.rfind('/');
    const std::string folder_part = slash == std::string::npos ? "." : rest.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? rest : rest.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
      CloseKeepingErrno(base);
      errno = rest.empty() ? ENOENT : EISDIR;
      return false;
    }
    const int folder = openat(base, folder_part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    CloseKeepingErrno(base);
    if (folder < 0) return false;
    const auto fail = [folder](int error) {
      CloseKeepingErrno(folder);
      if (error) errno = error;
      return false;
    };
    struct stat& st = target.st;
    target.exists = fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!target.exists && errno != ENOENT) return fail(0);
    if (!target.exists || !S_ISLNK(st.st_mode)) {  // the file, or a name still free
      target.folder = folder;
      target.name = std::move(name);
      return true;
    }
    if (hops == kMaxLinkHops) return fail(ELOOP);
    if (!MayFollow(folder, st)) return fail(EACCES);
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = readlinkat(folder, name.c_str(), link.data(), link.size());
    if (n < 0) return fail(0);
    if (n == 0 || static_cast<size_t>(n) >= link.size()) return fail(ENOENT);  // empty, or changed meanwhile
    link.resize(static_cast<size_t>(n));
    rest = std::move(link);
    base = folder;  // a relative link goes on from its own folder
  }
}
