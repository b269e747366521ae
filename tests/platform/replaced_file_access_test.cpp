// Who may use a replaced file: exactly who could use the old one where the system
// allows it, and otherwise fewer, never more: ACLs, groups that cannot be kept, and
// file systems that refuse a change of mode or owner.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/posix_acl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/other_users.h"
#include "tests/support/replacing_write.h"
#include "tests/support/temp_folder.h"

// A file system that refuses to change a file's mode, owner or ACL, as FUSE file
// systems and desktop network mounts do. The layer's calls land here (this program
// defines them, so they take the place of the C library's); while no refusal is
// set, they do what the system does.
namespace {
std::atomic<int> refusal{0};
}  // namespace

extern "C" int fchmod(int fd, mode_t mode) noexcept {
  if (refusal) return errno = refusal, -1;
  return static_cast<int>(syscall(SYS_fchmod, fd, mode));
}
extern "C" int fchown(int fd, uid_t owner, gid_t group) noexcept {
  if (refusal) return errno = refusal, -1;
  return static_cast<int>(syscall(SYS_fchown, fd, owner, group));
}
extern "C" int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) noexcept {
  if (refusal) return errno = refusal, -1;
  return static_cast<int>(syscall(SYS_fsetxattr, fd, name, value, size, flags));
}
extern "C" int fremovexattr(int fd, const char* name) noexcept {
  if (refusal) return errno = refusal, -1;
  return static_cast<int>(syscall(SYS_fremovexattr, fd, name));
}

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";
constexpr uint32_t kNoId = static_cast<uint32_t>(ACL_UNDEFINED_ID);

constexpr uid_t kAlice = 4000, kBob = 4001, kCarol = 4002;
constexpr gid_t kProject = 3000, kSecret = 3001;

struct AclEntry {
  uint16_t tag;
  uint16_t perms;
  uint32_t id = kNoId;
};

// An ACL in the form the system keeps it in its attribute: version 2, then entries
// of tag, permissions and id, little-endian.
std::string AclBytes(const std::vector<AclEntry>& entries) {
  std::string bytes;
  const auto put = [&bytes](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
  };
  put(2, 4);
  for (const AclEntry& e : entries) {
    put(e.tag, 2);
    put(e.perms, 2);
    put(e.id, 4);
  }
  return bytes;
}

void SetAcl(const std::string& path, const char* which, const std::vector<AclEntry>& entries) {
  const std::string bytes = AclBytes(entries);
  ASSERT_EQ(setxattr(path.c_str(), which, bytes.data(), bytes.size(), 0), 0) << path;
}

// The file's access ACL as the system keeps it; "" when it has none.
std::string AclOf(const std::string& path) {
  char bytes[1024];
  const ssize_t n = getxattr(path.c_str(), kAccessAcl, bytes, sizeof bytes);
  return n < 0 ? std::string() : std::string(bytes, static_cast<size_t>(n));
}

bool Opens(const std::string& path, uid_t uid, gid_t gid, const std::vector<gid_t>& groups, int how) {
  return RunAsUser(uid, gid, groups, [&] {
           const int fd = open(path.c_str(), how | O_CLOEXEC);
           if (fd >= 0) close(fd);
           return fd >= 0;
         }) == 1;
}

struct stat StatOf(const std::string& path) {
  struct stat st = {};
  stat(path.c_str(), &st);
  return st;
}

class ReplacedFileAccess : public BothWriterWays {
 protected:
  void SetUp() override {
    BothWriterWays::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  }
  TempFolder dir;
};
INSTANTIATE_BOTH_WRITER_WAYS(ReplacedFileAccess);

// The new file carries the old one's access ACL, and nothing else: not an ACL that
// the folder's default ACL gives new files, and not the group access that the
// permission bits of an ACL'd file seem to give (they show the mask).
TEST_P(ReplacedFileAccess, CarriesTheOldFilesAclAndNoOther) {
  struct Case {
    const char* what;
    std::vector<AclEntry> file_acl;  // none when empty
    std::vector<AclEntry> folder_default;
    mode_t mode;
    uid_t denied;  // a user who could not read the old file, nor may read the new one
    std::vector<gid_t> denied_groups;
    uid_t allowed;
  } cases[] = {
      {"a named user, the group shut out",
       {{ACL_USER_OBJ, 6}, {ACL_USER, 6, kBob}, {ACL_GROUP_OBJ, 0}, {ACL_MASK, 6}, {ACL_OTHER, 0}},
       {},
       0660,
       kCarol,
       {kProject},
       kBob},
      {"one user shut out of a file everyone reads",
       {{ACL_USER_OBJ, 6}, {ACL_USER, 0, kCarol}, {ACL_GROUP_OBJ, 4}, {ACL_MASK, 4}, {ACL_OTHER, 4}},
       {},
       0644,
       kCarol,
       {},
       kBob},
      {"no ACL, in a folder whose default ACL names a user",
       {},
       {{ACL_USER_OBJ, 7}, {ACL_USER, 6, kNobody}, {ACL_GROUP_OBJ, 5}, {ACL_MASK, 7}, {ACL_OTHER, 0}},
       0660,
       kNobody,
       {},
       kCarol},  // a member of the file's group
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = dir / c.what;
    dir.MakeDir(c.what);
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    const std::string path = folder + "/job.vxs";
    dir.Write(std::string(c.what) + "/job.vxs", "old");
    ASSERT_EQ(chown(path.c_str(), kAlice, kProject), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    if (!c.file_acl.empty()) SetAcl(path, kAccessAcl, c.file_acl);
    if (!c.folder_default.empty()) SetAcl(folder, kDefaultAcl, c.folder_default);
    const std::string acl_before = AclOf(path);
    ASSERT_EQ(StatOf(path).st_mode & 07777, c.mode);
    ASSERT_FALSE(Opens(path, c.denied, c.denied, c.denied_groups, O_RDONLY));

    EXPECT_TRUE(WriteWhole(path, "new"));
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(AclOf(path), acl_before);
    EXPECT_EQ(StatOf(path).st_mode & 07777, c.mode);
    EXPECT_FALSE(Opens(path, c.denied, c.denied, c.denied_groups, O_RDONLY)) << "opened by " << c.denied;
    EXPECT_TRUE(Opens(path, c.allowed, c.allowed, {kProject}, O_RDONLY)) << "shut out " << c.allowed;
  }
}

// A user who is not a member of the file's group cannot give the new file that
// group: it gets the folder's (set-group-ID) or the user's own. That group may get
// only what the old file gave everyone, and the members of the old group, now among
// the others, nothing that the old group did not have.
TEST_P(ReplacedFileAccess, GroupThatCannotBeKeptGetsOnlyWhatEveryoneHad) {
  struct Case {
    const char* what;
    mode_t folder_mode;
    mode_t mode;
    gid_t group_after;
    mode_t mode_after;
  } cases[] = {
      {"set-group-ID folder", 02777, 0640, kProject, 0600},
      {"plain folder", 0777, 0640, kAlice, 0600},
      {"a file everyone reads", 02777, 0644, kProject, 0644},
      {"a file its group may write", 02777, 0664, kProject, 0644},
      {"a file its group may not read", 02777, 0604, kProject, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = dir / c.what;
    dir.MakeDir(c.what);
    ASSERT_EQ(chown(folder.c_str(), 0, kProject), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folder_mode), 0);
    const std::string path = folder + "/job.vxs";
    dir.Write(std::string(c.what) + "/job.vxs", "old");
    ASSERT_EQ(chown(path.c_str(), kAlice, kSecret), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);

    EXPECT_EQ(RunAsUser(kAlice, kAlice, {kAlice}, [&] { return WriteWhole(path, "new"); }), 1);
    EXPECT_EQ(ReadWholeFile(path), "new");
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_uid, kAlice);
    EXPECT_EQ(st.st_gid, c.group_after);
    EXPECT_EQ(st.st_mode & 07777, c.mode_after);
    EXPECT_EQ(Opens(path, kCarol, kCarol, {c.group_after}, O_RDONLY), (c.mode_after & 040) != 0)
        << "a member of the new group";
    EXPECT_FALSE(Opens(path, kCarol, kCarol, {c.group_after}, O_WRONLY)) << "a member of the new group";
  }
}

// Where the file system refuses a change, the save looks at what the new file got:
// created private, it may go on where that is no more than the old file gave; where
// it would give more (here, reading a file that only let its owner write), the save
// fails and the old file stays whole. The load check of the editor answers the same.
TEST_P(ReplacedFileAccess, RefusedChangeIsJudgedByWhatTheNewFileGot) {
  struct Case {
    int error;
    mode_t mode;
    bool saved;
    mode_t mode_after;
  } cases[] = {
      {ENOSYS, 0644, true, 0600}, {ENOTSUP, 0660, true, 0600}, {EPERM, 0600, true, 0600},
      {EPERM, 0200, false, 0200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.error) + ", mode " + std::to_string(c.mode));
    const std::string path = dir / "job.vxs";
    dir.Write("job.vxs", "old");
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    refusal = c.error;
    const bool replaceable = FileReplaceable(path);
    const bool saved = WriteWhole(path, "new");
    refusal = 0;
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(replaceable, c.saved);
    EXPECT_EQ(ReadWholeFile(path), c.saved ? "new" : "old");
    EXPECT_EQ(StatOf(path).st_mode & 07777, c.mode_after);
    EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "job.vxs"}));
  }
}

}  // namespace
