// What decides the way of a save before a byte is written: a new file in the old
// one's place changes nothing but the content only where the folder and the file
// system let it be the old one in all else.
#include "platform/files/save_way.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "platform/files/testing.h"

namespace {

#ifndef STATX_ATTR_MOUNT_ROOT
constexpr uint64_t STATX_ATTR_MOUNT_ROOT = 0x2000;
#endif

// File systems whose owners and modes are what their server or program chooses to
// show, not necessarily what they keep.
constexpr long kShownAttributeFileSystems[] = {
    0x65735546,  // FUSE
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x01021997,  // 9P
    0x00C36400,  // Ceph
    0x5346414F,  // AFS
    0x6B414653,  // kAFS
    0x73757245,  // Coda
};

int& AssumedProtectedRegular() {
  static int level = -1;
  return level;
}

int ProtectedRegular() {
  if (AssumedProtectedRegular() >= 0) return AssumedProtectedRegular();
  std::ifstream setting("/proc/sys/fs/protected_regular");
  int level = 0;
  return setting >> level ? level : 0;
}

// The attributes statx tells of a file: append-only, immutable, mount root, ...
bool StatxAttributes(int fd, uint64_t& attributes) {
  struct statx sx;
  if (statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_TYPE, &sx) != 0) return false;
  attributes = sx.stx_attributes;
  return true;
}

bool KeepsWhatItShows(int fd) {
  struct statfs fs;
  if (fstatfs(fd, &fs) != 0) return false;
  for (long type : kShownAttributeFileSystems)
    if (static_cast<long>(fs.f_type) == type) return false;
  return true;
}

}  // namespace

void AssumeProtectedRegular(int level) { AssumedProtectedRegular() = level; }

bool ReadOnlyFile(const struct stat& st) { return S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0; }

bool NewFileMayTakeItsPlace(const WriteTarget& t) {
  struct stat folder;
  uint64_t file_attributes = 0, folder_attributes = 0;
  if (t.st.st_nlink != 1 || fstat(t.folder, &folder) != 0 || !StatxAttributes(t.file, file_attributes) ||
      !StatxAttributes(t.folder, folder_attributes))
    return false;
  const bool rename_allowed =
      !(folder.st_mode & S_ISVTX) || t.st.st_uid == geteuid() || folder.st_uid == geteuid();
  return rename_allowed && !(file_attributes & STATX_ATTR_MOUNT_ROOT) &&
         !(folder_attributes & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) && KeepsWhatItShows(t.file);
}

bool MayWriteInto(const WriteTarget& t) {
  const int level = ProtectedRegular();
  struct stat folder;
  if (level == 0) return true;
  if (fstat(t.folder, &folder) != 0) return false;
  if (!(folder.st_mode & S_ISVTX) || OwnedByUserOrFolderOwner(folder, t.st.st_uid)) return true;
  if ((folder.st_mode & S_IWOTH) || (level >= 2 && (folder.st_mode & S_IWGRP))) {
    errno = EACCES;
    return false;
  }
  return true;
}
