// Walking a path by hand, one part at a time from a folder held open, so that every
// link on it is judged before it is followed, a link whose target does not exist yet
// still leads to a name to create, and a link at the end stays a link.
#include "platform/files/write_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <new>
#include <utility>

#include "platform/files/keeping_errno.h"

namespace {

constexpr int kMaxLinks = 40;  // as many as the system follows in one path

// The system's rule for links in shared folders: in a sticky folder that others may
// write, anyone can plant a link, so only one of this user's or of the folder's
// owner is followed.
bool MayFollow(int folder, const struct stat& link) {
  struct stat st;
  if (fstat(folder, &st) != 0) return false;
  const bool shared = (st.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return !shared || OwnedByUserOrFolderOwner(st, link.st_uid);
}

bool Fail(int error) {
  errno = error;
  return false;
}

// Puts the parts of a path in front of those still to walk. Empty parts and "."
// inside it lead nowhere and are left out; its last part always stays, so that a
// path ending in "/" or "." is seen to name a folder.
void PushParts(const std::string& path, std::deque<std::string>& parts) {
  std::deque<std::string> mine;
  for (size_t start = 0;;) {
    const size_t slash = path.find('/', start);
    if (slash == std::string::npos) {
      mine.push_back(path.substr(start));
      break;
    }
    std::string part = path.substr(start, slash - start);
    if (!part.empty() && part != ".") mine.push_back(std::move(part));
    start = slash + 1;
  }
  parts.insert(parts.begin(), mine.begin(), mine.end());
}

// The link's text; false (errno set) when it cannot be read or is empty.
bool ReadLink(int link, const struct stat& st, std::string& text) {
  text.assign(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
  const ssize_t n = readlinkat(link, "", text.data(), text.size());
  if (n < 0) return false;
  if (n == 0 || static_cast<size_t>(n) >= text.size()) {  // empty, or changed meanwhile
    errno = ENOENT;
    return false;
  }
  text.resize(static_cast<size_t>(n));
  return true;
}

// The walk keeps what it holds open in `target`, so that a failure at any point,
// a lack of memory too, leaves nothing open.
bool Walk(const std::string& path, WriteTarget& target) {
  std::deque<std::string> parts;
  PushParts(path, parts);
  int& folder = target.folder;
  folder = open(path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  for (int links = 0;;) {
    const std::string part = std::move(parts.front());
    parts.pop_front();
    const bool last = parts.empty();
    if (last && (part.empty() || part == "." || part == "..")) return Fail(EISDIR);  // a folder
    if (part.empty() || part == ".") continue;  // the end of a link's text, more to come
    if (part == "..") {  // from where the walk stands, as the system goes up
      const int parent = openat(folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (parent < 0) return false;
      close(folder);
      folder = parent;
      continue;
    }
    target.file = openat(folder, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (target.file < 0) {
      if (!last || errno != ENOENT) return false;
      target.st = {};
      target.name = part;  // a name still free
      return true;
    }
    struct stat& st = target.st;
    if (fstat(target.file, &st) != 0) return false;
    if (S_ISLNK(st.st_mode)) {
      std::string link;
      if (++links > kMaxLinks) return Fail(ELOOP);
      if (!MayFollow(folder, st)) return Fail(EACCES);
      if (!ReadLink(target.file, st, link)) return false;
      close(std::exchange(target.file, -1));
      PushParts(link, parts);
      if (link[0] == '/') {  // an absolute link starts again at the root
        const int root = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (root < 0) return false;
        close(folder);
        folder = root;
      }
      continue;
    }
    if (last) {
      target.name = part;
      return true;
    }
    close(folder);
    folder = std::exchange(target.file, -1);
    if (!S_ISDIR(st.st_mode)) return Fail(ENOTDIR);
  }
}

}  // namespace

bool FindWriteTarget(const std::string& path, WriteTarget& target) {
  target = WriteTarget();
  bool found = false;
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  try {
    found = Walk(path, target);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
  }
  if (!found) ReleaseWriteTarget(target);
  return found;
}

bool OwnedByUserOrFolderOwner(const struct stat& folder, uid_t owner) {
  return owner == geteuid() || owner == folder.st_uid;
}

void ReleaseWriteTarget(WriteTarget& target) {
  CloseKeepingErrno(target.file);
  CloseKeepingErrno(target.folder);
  target = WriteTarget();
}
