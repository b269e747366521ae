// A file's attributes as the system keeps them: owner, group and mode in its inode,
// and extended attributes, among them the access ACL ("system.posix_acl_access"),
// which the system keeps in step with the mode's group bits.
#include "platform/files/file_attributes.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

// Fills `bytes` from a call that answers the size needed when given no buffer, as
// the attribute calls do. False, with errno set, when it fails.
template <typename Get>
bool Fetch(Get get, std::string& bytes) {
  for (;;) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return false;
    bytes.resize(static_cast<size_t>(size));
    const ssize_t got = size > 0 ? get(bytes.data(), bytes.size()) : 0;
    if (got >= 0) {
      bytes.resize(static_cast<size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;  // ERANGE: it grew meanwhile
  }
}

// The extended attributes of the file open as `fd`. A file system without them has
// none.
bool ReadExtended(int fd, std::map<std::string, std::string>& extended) {
  extended.clear();
  std::string names;
  if (!Fetch([&](char* buf, size_t size) { return flistxattr(fd, buf, size); }, names)) return errno == ENOTSUP;
  for (size_t at = 0; at < names.size();) {
    const std::string name = names.c_str() + at;  // each name ends in a NUL
    at += name.size() + 1;
    std::string& value = extended[name];
    if (!Fetch([&](char* buf, size_t size) { return fgetxattr(fd, name.c_str(), buf, size); }, value))
      return false;
  }
  return true;
}

bool Carried(const std::string& name) { return name == kAccessAcl || name.rfind("user.", 0) == 0; }

}  // namespace

bool ReadAttributes(int fd, FileAttributes& attributes) try {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  attributes.owner = st.st_uid;
  attributes.group = st.st_gid;
  attributes.mode = st.st_mode & 07777;
  unsigned flags = 0;  // the system passes them as an int, whatever the call's type says
  attributes.flags.reset();
  if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) attributes.flags = flags;
  return ReadExtended(fd, attributes.extended);
} catch (const std::bad_alloc&) {
  errno = ENOMEM;
  return false;
}

void CopyAttributes(int fd, const FileAttributes& from) try {
  // The owner first: a change of owner clears the set-user-ID and set-group-ID bits,
  // and the mode last, since setting an ACL sets the mode's group bits.
  [[maybe_unused]] const int owned = fchown(fd, from.owner, from.group);
  FileAttributes now;
  if (ReadAttributes(fd, now))  // an ACL from the folder's default goes
    for (const auto& [name, value] : now.extended)
      if (Carried(name) && !from.extended.count(name)) fremovexattr(fd, name.c_str());
  for (const auto& [name, value] : from.extended)
    if (Carried(name)) fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
  fchmod(fd, from.mode);
  if (from.flags && now.flags != from.flags) {
    unsigned flags = *from.flags;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
} catch (const std::bad_alloc&) {
  // Left as far as it got: the caller reads back what the file has.
}
