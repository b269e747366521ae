// A small file system of its own (tmpfs), mounted for one test, so that a full disk
// is quick to reach and its free space is this test's alone to count; none where
// this process may not mount one.
#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cstdint>
#include <string>

class SmallFileSystem {
 public:
  SmallFileSystem(const std::string& at, const char* size) : at_(at) {
    mounted_ = mkdir(at.c_str(), 0755) == 0 &&
               mount("tmpfs", at.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  uint64_t FreeBytes() const {
    struct statvfs st = {};
    statvfs(at_.c_str(), &st);
    return static_cast<uint64_t>(st.f_bfree) * st.f_frsize;
  }

 private:
  std::string at_;
  bool mounted_ = false;
};
