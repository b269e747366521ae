// A save changes a file's content and nothing else: its owner, group, mode, ACL and
// other extended attributes stay, and where no new file can be the old one in all of
// these, it is written in place, so its inode and its other names stay too. Seen as
// the users of a shared machine see it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <linux/posix_acl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/testing.h"
#include "tests/platform/files/odd_file_system.h"
#include "tests/support/other_users.h"
#include "tests/support/replacing_write.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";
constexpr const char* kUserAttribute = "user.origin";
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

void SetAttribute(const std::string& path, const char* name, const std::string& value) {
  ASSERT_EQ(setxattr(path.c_str(), name, value.data(), value.size(), 0), 0) << path << " " << name;
}

void SetAcl(const std::string& path, const char* which, const std::vector<AclEntry>& entries) {
  if (!entries.empty()) SetAttribute(path, which, AclBytes(entries));
}

// An attribute's value; "" when the file has none.
std::string AttributeOf(const std::string& path, const char* name) {
  char bytes[1024];
  const ssize_t n = getxattr(path.c_str(), name, bytes, sizeof bytes);
  return n < 0 ? std::string() : std::string(bytes, static_cast<size_t>(n));
}

std::string AclOf(const std::string& path) { return AttributeOf(path, kAccessAcl); }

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

// What a save must keep of a file, as root sees it.
struct Kept {
  uid_t owner;
  gid_t group;
  mode_t mode;
  std::string acl;
  std::string user_attribute;
  bool operator==(const Kept&) const = default;
};

Kept KeptOf(const std::string& path) {
  const struct stat st = StatOf(path);
  return {st.st_uid, st.st_gid, st.st_mode & 07777, AclOf(path), AttributeOf(path, kUserAttribute)};
}

void PrintTo(const Kept& k, std::ostream* os) {
  *os << k.owner << ":" << k.group << " " << std::oct << k.mode << std::dec << " acl " << k.acl.size()
      << " bytes, user attribute \"" << k.user_attribute << "\"";
}

// A root process that may still write any file but no longer give one away.
bool DropCapability(int capability) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2];
  if (syscall(SYS_capget, &header, data) != 0) return false;
  data[capability / 32].effective &= ~(1u << (capability % 32));
  data[capability / 32].permitted &= ~(1u << (capability % 32));
  return syscall(SYS_capset, &header, data) == 0;
}

class SavedFile : public BothWriterWays {
 protected:
  void SetUp() override {
    BothWriterWays::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  }
  TempFolder dir;
};
INSTANTIATE_BOTH_WRITER_WAYS(SavedFile);

// The new file carries the old one's access ACL, and nothing else: not an ACL that
// the folder's default ACL gives new files, and not the group access that the
// permission bits of an ACL'd file seem to give (they show the mask).
TEST_P(SavedFile, CarriesTheOldFilesAclAndNoOther) {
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
    SetAcl(path, kAccessAcl, c.file_acl);
    SetAcl(folder, kDefaultAcl, c.folder_default);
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

// Users of a shared machine save files of one another's, in the folders and with the
// rights such files have. Every save succeeds and leaves the file's owner, group,
// mode, ACL and user attributes as they were; where a new file could not have been
// made the same in all of these, the file is written in place: its inode stays, and
// so do its other names.
TEST_P(SavedFile, SavedAsTheUsersOfASharedMachineSaveIt) {
  const std::vector<AclEntry> carol_named = {
      {ACL_USER_OBJ, 6}, {ACL_USER, 6, kCarol}, {ACL_GROUP_OBJ, 4}, {ACL_MASK, 6}, {ACL_OTHER, 4}};
  const std::vector<AclEntry> carol_named_on_folder = {
      {ACL_USER_OBJ, 7}, {ACL_USER, 7, kCarol}, {ACL_GROUP_OBJ, 5}, {ACL_MASK, 7}, {ACL_OTHER, 5}};
  const std::vector<AclEntry> nobody_by_default = {
      {ACL_USER_OBJ, 7}, {ACL_USER, 6, kNobody}, {ACL_GROUP_OBJ, 5}, {ACL_MASK, 7}, {ACL_OTHER, 0}};
  struct Case {
    const char* what;
    uid_t folder_owner = 0;
    gid_t folder_group = 0;
    mode_t folder_mode = 0755;
    std::vector<AclEntry> folder_acl = {};
    std::vector<AclEntry> folder_default = {};
    uid_t owner = kBob;
    gid_t group = kBob;
    mode_t mode = 0644;
    std::vector<AclEntry> acl = {};
    bool user_attribute = false;
    bool second_name = false;
    uid_t saver = kCarol;
    std::vector<gid_t> saver_groups = {};
    bool saver_may_not_give_away = false;
    OddFileSystem odd = {};
    bool in_place = true;
  } cases[] = {
      {.what = "another's 0666 file in a sticky folder everyone may write", .folder_mode = 01777, .mode = 0666},
      {.what = "named in the ACL of another's file and of its folder",
       .folder_owner = kBob,
       .folder_acl = carol_named_on_folder,
       .acl = carol_named},
      {.what = "a group's file in a folder only root may write",
       .group = kProject,
       .mode = 0664,
       .saver_groups = {kProject}},
      {.what = "the owner's file, of a group she is not in, in a set-group-ID folder",
       .folder_group = kProject,
       .folder_mode = 02777,
       .owner = kAlice,
       .group = kSecret,
       .mode = 0640,
       .saver = kAlice},
      {.what = "a file with two names", .mode = 0644, .second_name = true, .saver = 0},
      {.what = "another's private file, saved by one who may write any file but give none away",
       .folder_owner = kBob,
       .mode = 0600,
       .saver = 0,
       .saver_may_not_give_away = true},
      {.what = "a mount that ignores changes of mode and owner", .saver = 0, .odd = {.ignore_changes = true}},
      {.what = "a folder whose default ACL cannot be taken off a new file",
       .folder_default = nobody_by_default,
       .saver = 0,
       .odd = {.attributes_stay = true}},
      {.what = "the owner's file with user attributes, in her own folder",
       .folder_owner = kBob,
       .user_attribute = true,
       .saver = kBob,
       .in_place = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder here;
    ASSERT_EQ(chmod(here.path().c_str(), 0755), 0);
    here.Write("shared/job.vxs", "old");
    const std::string folder = here / "shared", path = here / "shared/job.vxs", other = here / "shared/other.vxs";
    ASSERT_EQ(chown(folder.c_str(), c.folder_owner, c.folder_group), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folder_mode), 0);
    SetAcl(folder, kAccessAcl, c.folder_acl);
    SetAcl(folder, kDefaultAcl, c.folder_default);
    ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    SetAcl(path, kAccessAcl, c.acl);
    if (c.user_attribute) SetAttribute(path, kUserAttribute, "scanned");
    if (c.second_name) {
      ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    }
    const Kept before = KeptOf(path);
    const ino_t inode = StatOf(path).st_ino;

    int saved;
    {
      OddFileSystemScope odd(c.odd);
      saved = RunAsUser(c.saver, c.saver, c.saver_groups, [&] {
        if (c.saver_may_not_give_away && !DropCapability(CAP_CHOWN)) return false;
        return WriteWhole(path, "new");
      });
    }
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(KeptOf(path), before);
    if (c.in_place) {
      EXPECT_EQ(StatOf(path).st_ino, inode) << "not written in place";
    }
    if (c.second_name) {
      EXPECT_EQ(ReadWholeFile(other), "new");
    }
    EXPECT_EQ(SortedEntries(folder).size(), c.second_name ? 4u : 3u) << "something left beside the file";
  }
}

// Where the system protects files in shared folders (fs.protected_regular), a plain
// save into another user's file in a sticky folder that others may write (from level
// 2, also its group) is refused, so that nobody can plant a file for another to
// write into; this save is refused there too, and the file stays as it was.
TEST_P(SavedFile, ProtectionOfFilesInSharedFoldersHolds) {
  struct Case {
    int level;
    mode_t folder_mode;
    uid_t owner;
    bool saved;
  } cases[] = {
      {0, 01777, kBob, true},  {1, 01777, kBob, false}, {1, 01770, kBob, true},
      {2, 01770, kBob, false}, {2, 01777, kCarol, true}, {1, 0777, kBob, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", folder " + std::to_string(c.folder_mode) + ", owner " +
                 std::to_string(c.owner));
    TempFolder here;
    ASSERT_EQ(chmod(here.path().c_str(), 0755), 0);
    here.Write("shared/job.vxs", "old");
    const std::string folder = here / "shared", path = here / "shared/job.vxs";
    ASSERT_EQ(chown(folder.c_str(), 0, kProject), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folder_mode), 0);
    ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    AssumeProtectedRegular(c.level);
    const int as_expected = RunAsUser(kCarol, kCarol, {kProject}, [&] {
      const bool saved = WriteWhole(path, "new");
      return c.saved ? saved : !saved && errno == EACCES;
    });
    AssumeProtectedRegular(-1);
    EXPECT_EQ(as_expected, 1);
    EXPECT_EQ(ReadWholeFile(path), c.saved ? "new" : "old");
  }
}

// The flags that chattr shows (here: not to be dumped, no access times) stay too.
TEST_P(SavedFile, ChattrFlagsStay) {
  constexpr unsigned kMarked = FS_NODUMP_FL | FS_NOATIME_FL;
  const auto flags_of = [](const std::string& path) {
    unsigned flags = 0;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = ~0u;
    if (fd >= 0) close(fd);
    return flags;
  };
  for (uid_t saver : {uid_t(0), kBob}) {
    SCOPED_TRACE("saved by " + std::to_string(saver));
    TempFolder here;
    ASSERT_EQ(chmod(here.path().c_str(), 0755), 0);
    here.Write("home/job.vxs", "old");
    const std::string path = here / "home/job.vxs";
    ASSERT_EQ(chown((here / "home").c_str(), kBob, kBob), 0);
    ASSERT_EQ(chown(path.c_str(), kBob, kBob), 0);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    unsigned flags = 0;
    const bool marked = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                        (flags |= kMarked, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0) close(fd);
    if (!marked) GTEST_SKIP() << "this file system keeps no such flags";
    const unsigned before = flags_of(path);

    EXPECT_EQ(RunAsUser(saver, saver, {}, [&] { return WriteWhole(path, "new"); }), 1);
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(flags_of(path), before);
  }
}

// Writing a file takes its set-user-ID bit, and its set-group-ID bit where the group
// may execute it, unless the writer may keep them (root). A save by a new file keeps
// that rule: the bits go as they would have gone in place.
TEST_P(SavedFile, SetIdBitsGoAsWritingTheFileWouldTakeThem) {
  struct Case {
    const char* what;
    uid_t saver;
    bool second_name;  // so that the save goes in place
    mode_t mode_after;
  } cases[] = {
      {"root, by a new file", 0, false, 06775},
      {"root, in place", 0, true, 06775},
      {"the owner, by a new file", kBob, false, 0775},
      {"the owner, in place", kBob, true, 0775},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder here;
    ASSERT_EQ(chmod(here.path().c_str(), 0755), 0);
    here.Write("tools/run.sh", "old");
    const std::string path = here / "tools/run.sh";
    ASSERT_EQ(chown((here / "tools").c_str(), kBob, kBob), 0);
    ASSERT_EQ(chown(path.c_str(), kBob, kBob), 0);
    ASSERT_EQ(chmod(path.c_str(), 06775), 0);
    if (c.second_name) {
      ASSERT_EQ(link(path.c_str(), (here / "tools/again.sh").c_str()), 0);
    }

    EXPECT_EQ(RunAsUser(c.saver, c.saver, {c.saver}, [&] { return WriteWhole(path, "new"); }), 1);
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(StatOf(path).st_mode & 07777, c.mode_after);
    EXPECT_EQ(StatOf(path).st_uid, kBob);
  }
}

// The owner narrows her file while another program saves it: the save does not undo
// that. The file's attributes are taken as they are when the save ends.
TEST_P(SavedFile, NarrowingDuringTheSaveStays) {
  struct Case {
    const char* what;
    std::vector<AclEntry> acl;
    mode_t narrowed_mode;
    std::vector<AclEntry> narrowed_acl;
  } cases[] = {
      {"chmod 600", {}, 0600, {}},
      {"a named user taken out of the ACL",
       {{ACL_USER_OBJ, 6}, {ACL_USER, 6, kCarol}, {ACL_GROUP_OBJ, 4}, {ACL_MASK, 6}, {ACL_OTHER, 0}},
       0640,
       {{ACL_USER_OBJ, 6}, {ACL_GROUP_OBJ, 4}, {ACL_MASK, 4}, {ACL_OTHER, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir / "job.vxs";
    dir.Write("job.vxs", "old");
    ASSERT_EQ(chown(path.c_str(), kBob, kBob), 0);
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    SetAcl(path, kAccessAcl, c.acl);

    StreamPtr s = WriteFile(path);
    ASSERT_TRUE(s);
    WriteString(*s, "new");
    ASSERT_EQ(chmod(path.c_str(), c.narrowed_mode), 0);
    SetAcl(path, kAccessAcl, c.narrowed_acl);
    const Kept narrowed = KeptOf(path);
    EXPECT_TRUE(CloseFile(s));
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(KeptOf(path), narrowed);
    EXPECT_FALSE(Opens(path, kCarol, kCarol, {}, O_RDONLY));
  }
}

}  // namespace
