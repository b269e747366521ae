// A file's access as the system keeps it: permission bits in its mode, and, where it
// has one, an access ACL in the attribute "system.posix_acl_access" (a version word,
// then entries of tag, permissions and id, all little-endian).
#include "platform/file_access.h"

#include <fcntl.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr const char* kAclAttribute = "system.posix_acl_access";

// The ACL attribute's bytes; empty when the file has none or its file system keeps
// none. False when it cannot be read.
template <typename Get>
bool AclBytes(Get get, std::string& bytes) {
  for (;;) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) {
      bytes.clear();
      return errno == ENODATA || errno == EOPNOTSUPP;
    }
    bytes.resize(static_cast<size_t>(size));
    const ssize_t got = get(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;  // ERANGE: it grew meanwhile
  }
}

uint32_t Little(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

void PutLittle(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

bool FromStatAndAcl(const struct stat& st, const std::string& acl, FileAccess& access) {
  access = FileAccess();
  access.owner = st.st_uid;
  access.group = st.st_gid;
  access.special = st.st_mode & 07000;
  access.owner_perms = st.st_mode >> 6 & 7;
  access.group_perms = st.st_mode >> 3 & 7;
  access.other_perms = st.st_mode & 7;
  if (acl.empty()) return true;
  constexpr size_t kHeader = sizeof(posix_acl_xattr_header), kEntry = sizeof(posix_acl_xattr_entry);
  const auto* bytes = reinterpret_cast<const unsigned char*>(acl.data());
  if (acl.size() < kHeader || (acl.size() - kHeader) % kEntry != 0 ||
      Little(bytes, 4) != POSIX_ACL_XATTR_VERSION)
    return false;
  for (size_t at = kHeader; at < acl.size(); at += kEntry) {
    const uint32_t tag = Little(bytes + at, 2), id = Little(bytes + at + 4, 4);
    const unsigned perms = Little(bytes + at + 2, 2) & 7;
    switch (tag) {
      case ACL_USER_OBJ: access.owner_perms = perms; break;
      case ACL_GROUP_OBJ: access.group_perms = perms; break;
      case ACL_OTHER: access.other_perms = perms; break;
      case ACL_MASK: access.mask = perms; break;
      case ACL_USER: access.users.push_back({id, perms}); break;
      case ACL_GROUP: access.groups.push_back({id, perms}); break;
      default: return false;
    }
  }
  return true;
}

std::string AclOf(const FileAccess& a) {
  std::string out;
  PutLittle(out, POSIX_ACL_XATTR_VERSION, 4);
  const auto entry = [&out](uint32_t tag, unsigned perms, uint32_t id) {
    PutLittle(out, tag, 2);
    PutLittle(out, perms, 2);
    PutLittle(out, id, 4);
  };
  constexpr uint32_t kNoId = static_cast<uint32_t>(ACL_UNDEFINED_ID);
  entry(ACL_USER_OBJ, a.owner_perms, kNoId);
  for (const AccessEntry& e : a.users) entry(ACL_USER, e.perms, e.id);
  entry(ACL_GROUP_OBJ, a.group_perms, kNoId);
  for (const AccessEntry& e : a.groups) entry(ACL_GROUP, e.perms, e.id);
  if (a.mask) entry(ACL_MASK, *a.mask, kNoId);
  entry(ACL_OTHER, a.other_perms, kNoId);
  return out;
}

bool Extended(const FileAccess& a) { return a.mask || !a.users.empty() || !a.groups.empty(); }

bool Within(unsigned perms, unsigned limit) { return (perms & ~limit) == 0; }

unsigned Masked(const FileAccess& a, unsigned perms) { return a.mask ? perms & *a.mask : perms; }

// What the members of each group in the file's entries get: a user in several gets
// what any of them gives.
std::map<uint32_t, unsigned> GroupPerms(const FileAccess& a) {
  std::map<uint32_t, unsigned> perms{{a.group, Masked(a, a.group_perms)}};
  for (const AccessEntry& e : a.groups) perms[e.id] |= Masked(a, e.perms);
  return perms;
}

// What anyone whom the file names nowhere gets at least: what others get, or what
// some group gives.
unsigned LeastForAnyone(const FileAccess& a) {
  unsigned least = a.other_perms;
  for (const auto& [gid, perms] : GroupPerms(a)) least &= perms;
  return least;
}

std::optional<unsigned> NamedUser(const FileAccess& a, uint32_t uid) {
  for (const AccessEntry& e : a.users)
    if (e.id == uid) return Masked(a, e.perms);
  return std::nullopt;
}

// Runs `read` on a new descriptor, then closes it, keeping the errno `read` left.
template <typename Read>
bool ReadThenClose(int fd, Read read) {
  if (fd < 0) return false;
  const bool ok = read(fd);
  const int saved = errno;
  close(fd);
  errno = saved;
  return ok;
}

}  // namespace

bool ReadAccess(int fd, FileAccess& access) {
  struct stat st;
  std::string acl;
  return fstat(fd, &st) == 0 &&
         AclBytes([fd](char* buf, size_t size) { return fgetxattr(fd, kAclAttribute, buf, size); }, acl) &&
         FromStatAndAcl(st, acl, access);
}

bool ReadAccessAt(int folder, const char* name, FileAccess& access) {
  // The user saving may write the file without being allowed to read it, so it is
  // opened only to name it. Such a descriptor takes no attribute calls; its /proc
  // entry leads to the same file. Without /proc, the file is opened for reading.
  static const bool proc_fd = ::access("/proc/self/fd", X_OK) == 0;
  if (!proc_fd)
    return ReadThenClose(openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC),
                         [&](int file) { return ReadAccess(file, access); });
  return ReadThenClose(openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC), [&](int file) {
    const std::string proc_path = "/proc/self/fd/" + std::to_string(file);
    struct stat st;
    std::string acl;
    return fstat(file, &st) == 0 &&
           AclBytes([&](char* buf, size_t size) { return getxattr(proc_path.c_str(), kAclAttribute, buf, size); },
                    acl) &&
           FromStatAndAcl(st, acl, access);
  });
}

FileAccess AccessOfCopy(const FileAccess& old, uid_t owner, gid_t group, unsigned saver_perms) {
  FileAccess copy = old;
  copy.owner = owner;
  copy.group = group;
  if (owner != old.owner) {
    copy.owner_perms = saver_perms;
    copy.special &= ~S_ISUID;
  }
  if (group != old.group) {
    copy.group_perms = LeastForAnyone(old);
    copy.other_perms &= Masked(old, old.group_perms);
    copy.special &= ~S_ISGID;
  }
  return copy;
}

void DropAcl(int fd) { fremovexattr(fd, kAclAttribute); }

void ApplyAccess(int fd, const FileAccess& a) {
  if (Extended(a)) {
    const std::string acl = AclOf(a);
    // Without its ACL the file would give the group class the mask's bits.
    if (fsetxattr(fd, kAclAttribute, acl.data(), acl.size(), 0) != 0) return;
  }
  const unsigned group_class = a.mask ? *a.mask : a.group_perms;
  fchmod(fd, a.special | a.owner_perms << 6 | group_class << 3 | a.other_perms);
}

bool NoWiderThan(const FileAccess& now, const FileAccess& before, uid_t saver, unsigned saver_perms) {
  if (!Within(now.special, before.special)) return false;
  if (now.owner != before.owner && (now.special & S_ISUID)) return false;
  if (now.group != before.group && (now.special & S_ISGID)) return false;
  if (now.owner == before.owner ? !Within(now.owner_perms, before.owner_perms)
                                : now.owner != saver || !Within(now.owner_perms, saver_perms))
    return false;
  if (!Within(now.other_perms, before.other_perms)) return false;

  // Someone the new file names nowhere has at most what others or any group get.
  const std::map<uint32_t, unsigned> groups_now = GroupPerms(now), groups_before = GroupPerms(before);
  const unsigned least_before = LeastForAnyone(before);
  unsigned most_now = now.other_perms;
  for (const auto& [gid, perms] : groups_now) most_now |= perms;

  for (const auto& [gid, perms] : groups_now) {
    const auto old = groups_before.find(gid);
    if (!Within(perms, old != groups_before.end() ? old->second : least_before)) return false;
  }
  // A member of an old group that the new file does not name is one of its others.
  for (const auto& [gid, perms] : groups_before)
    if (!groups_now.count(gid) && !Within(now.other_perms, perms)) return false;

  std::vector<AccessEntry> named = now.users;
  named.insert(named.end(), before.users.begin(), before.users.end());
  for (const AccessEntry& user : named) {
    if (user.id == now.owner || user.id == before.owner) continue;  // owners are compared above
    if (!Within(NamedUser(now, user.id).value_or(most_now), NamedUser(before, user.id).value_or(least_before)))
      return false;
  }
  return true;
}
