// Saves on file systems that do not behave as a local disk does: the save still
// changes the content and nothing else, and a save that fails leaves the old file
// whole and says why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "tests/platform/files/odd_file_system.h"
#include "tests/platform/files/small_file_system.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/other_users.h"
#include "tests/support/replacing_write.h"
#include "tests/support/temp_folder.h"

namespace {

// Sets a folder's flags as chattr does; false where its file system keeps none.
bool SetFolderFlags(const std::string& folder, unsigned flags) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool set = fd >= 0 && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  if (fd >= 0) close(fd);
  return set;
}

struct stat StatOf(const std::string& path) {
  struct stat st = {};
  stat(path.c_str(), &st);
  return st;
}

class OddFileSystemSave : public BothWriterWays {
 protected:
  TempFolder dir;
};
INSTANTIATE_BOTH_WRITER_WAYS(OddFileSystemSave);

// Where the file system refuses or ignores a change of mode, owner or ACL (FUSE and
// desktop network mounts), no new file can be the old one: the file is written in
// place and keeps its mode, whatever the mode. So is a file on a FUSE mount, whose
// owners and modes are what it shows, not necessarily what it keeps.
TEST_P(OddFileSystemSave, MountsThatDoNotKeepWhatTheyShowSaveInPlace) {
  constexpr long kFuse = 0x65735546;
  struct Case {
    const char* what;
    OddFileSystem odd;
    mode_t mode;
  } cases[] = {
      {"changes refused, ENOSYS", {.refuse_changes = ENOSYS}, 0644},
      {"changes refused, ENOTSUP", {.refuse_changes = ENOTSUP}, 0660},
      {"changes refused, EPERM", {.refuse_changes = EPERM}, 0640},
      {"changes ignored", {.ignore_changes = true}, 0644},
      {"changes ignored, group only", {.ignore_changes = true}, 0640},
      {"FUSE", {.shown_type = kFuse}, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir / "job.vxs";
    dir.Write("job.vxs", "old");
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    const ino_t inode = StatOf(path).st_ino;
    bool saved;
    {
      OddFileSystemScope odd(c.odd);
      saved = WriteWhole(path, "new");
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(StatOf(path).st_mode & 07777, c.mode);
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "job.vxs"}));
  }
}

// A mount that creates every file open to all: a neighbour who opens the new file the
// moment it appears keeps that descriptor whatever the file becomes. Such a file
// never receives a byte; the private file is written in place.
TEST_P(OddFileSystemSave, NewFileCreatedOpenToOthersNeverReceivesAByte) {
  const std::string path = dir / "private.vxs";
  dir.Write("private.vxs", "old secret");
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  const ino_t inode = StatOf(path).st_ino;
  bool saved;
  {
    OddFileSystemScope odd({.create_wide = true});
    saved = WriteWhole(path, "new secret");
  }
  const std::vector<int> neighbour = TakeNeighbourDescriptors();
  EXPECT_TRUE(saved);
  EXPECT_EQ(ReadWholeFile(path), "new secret");
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0600u);
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_FALSE(neighbour.empty()) << "the stand-in saw no new file";
  for (int fd : neighbour) {
    char byte;
    EXPECT_EQ(pread(fd, &byte, 1, 0), 0) << "the neighbour read the saved text";
    close(fd);
  }
  EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "private.vxs"}));
}

// Other programs at work in the last moment of a save, as the new file takes the
// old one's name: the owner's change of mode stays; a file put under the name, or a
// second name given to the old file, fails the save (ESTALE) and is left as it is.
TEST_P(OddFileSystemSave, LastMomentChangesAreHeld) {
  const std::string path = dir / "job.vxs";
  struct Case {
    const char* what;
    std::function<void()> meanwhile;
    bool saved;
    std::string text;
    mode_t mode;
  } cases[] = {
      {"the owner narrows the file", [&] { chmod(path.c_str(), 0600); }, true, "new", 0600},
      {"another program saves its own file under the name",
       [&] {
         dir.Write("theirs.vxs", "theirs");
         rename((dir / "theirs.vxs").c_str(), path.c_str());
       },
       false, "theirs", 0644},
      {"a second name for the old file", [&] { link(path.c_str(), (dir / "again.vxs").c_str()); }, false, "old",
       0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("job.vxs", "old");
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    StreamPtr s = WriteFile(path);
    ASSERT_TRUE(s);
    WriteString(*s, "new");
    bool saved;
    errno = 0;
    {
      OddFileSystemScope odd({.before_swap = c.meanwhile});
      saved = CloseFile(s);
    }
    EXPECT_EQ(saved, c.saved);
    if (!c.saved) {
      EXPECT_EQ(errno, ESTALE);
    }
    EXPECT_EQ(ReadWholeFile(path), c.text);
    EXPECT_EQ(StatOf(path).st_mode & 07777, c.mode);
    unlink((dir / "again.vxs").c_str());
    EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "job.vxs"}));
  }
}

// A file that another program put under the name in the last moment is swapped
// out, and the swap back fails too. That file is not thrown away: it stays beside
// the target under the hidden name, and the save fails with a failure of its own
// (ENOTRECOVERABLE), for the name no longer holds what it held.
TEST_P(OddFileSystemSave, FailedSwapBackLosesNoFile) {
  const std::string path = dir / "job.vxs";
  dir.Write("job.vxs", "old");
  StreamPtr s = WriteFile(path);
  ASSERT_TRUE(s);
  WriteString(*s, "new");
  bool saved;
  errno = 0;
  {
    OddFileSystemScope odd({.before_swap =
                                [&] {
                                  dir.Write("theirs.vxs", "theirs");
                                  rename((dir / "theirs.vxs").c_str(), path.c_str());
                                },
                            .step = {.call = "renameat2", .nth = 2, .error = EIO}});
    saved = CloseFile(s);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(errno, ENOTRECOVERABLE);
  const std::vector<std::string> entries = SortedEntries(dir.path());
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[2].rfind(".partial-", 0), 0u) << entries[2];
  EXPECT_EQ(dir.Read(entries[2]), "theirs");
}

// A file written in place fails on a full disk, or past the file-size limit. Its old
// bytes are whole afterwards, at their old length, under both its names, and the
// failure is reported with its own errno: with the space reserved first it fails
// before a byte changes, and where the file system cannot reserve, the old bytes
// are written back.
TEST(InPlaceSave, FailedSaveLeavesTheOldFileWholeAndSaysWhy) {
  struct Case {
    const char* what;
    bool full_disk;
    OddFileSystem odd;
    int error;
  } cases[] = {
      {"a full disk, space reserved first", true, {}, ENOSPC},
      {"a full disk that cannot reserve space", true, {.no_reserve = true}, ENOSPC},
      {"the file-size limit", false, {}, EFBIG},
  };
  const std::string old_text(6000, 'o');
  const std::string new_text(200000, 'n');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    std::optional<SmallFileSystem> small;
    if (c.full_disk) {
      small.emplace(dir / "small", "64k");
      if (!small->mounted()) {
        std::cout << "[ SKIPPED  ] " << c.what << ": this process may not mount a file system\n";
        continue;
      }
    } else {
      dir.MakeDir("small");
    }
    dir.Write("small/job.vxs", old_text);
    const std::string path = dir / "small/job.vxs";
    ASSERT_EQ(link(path.c_str(), (dir / "small/other.vxs").c_str()), 0);  // so the save goes in place

    StreamPtr s = WriteFile(path);
    ASSERT_TRUE(s);
    WriteString(*s, new_text);
    errno = 0;
    bool closed;
    {
      OddFileSystemScope odd(c.odd);
      std::optional<FileSizeLimit> limit;
      if (!c.full_disk) limit.emplace(8192);
      closed = CloseFile(s);
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(errno, c.error);
    EXPECT_EQ(dir.Read("small/job.vxs"), old_text);
    EXPECT_EQ(dir.Read("small/other.vxs"), old_text);
  }
}

// A file bound over another (as containers give /etc/hosts) cannot be replaced by a
// new one, nor can a file in a folder marked append-only: both are written in place.
TEST(InPlaceSave, FilesNoNewFileCanReplaceAreWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  struct Case {
    const char* what;
    bool (*prepare)(const TempFolder&);  // false: this system cannot make the case
    void (*undo)(const TempFolder&);
    const char* written;  // where the text lands
  } cases[] = {
      {"a file bound over another",
       [](const TempFolder& dir) {
         dir.Write("source.txt", "old");
         return mount((dir / "source.txt").c_str(), (dir / "folder/job.vxs").c_str(), nullptr, MS_BIND, nullptr) == 0;
       },
       [](const TempFolder& dir) { umount2((dir / "folder/job.vxs").c_str(), MNT_DETACH); }, "source.txt"},
      {"a folder marked append-only",
       [](const TempFolder& dir) { return SetFolderFlags(dir / "folder", FS_APPEND_FL); },
       [](const TempFolder& dir) { SetFolderFlags(dir / "folder", 0); }, "folder/job.vxs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    dir.Write("folder/job.vxs", "old");
    if (!c.prepare(dir)) {
      std::cout << "[ SKIPPED  ] " << c.what << ": not on this system\n";
      continue;
    }
    const bool saved = WriteWhole(dir / "folder/job.vxs", "new");
    const std::vector<std::string> entries = SortedEntries(dir / "folder");
    c.undo(dir);
    EXPECT_TRUE(saved);
    EXPECT_EQ(dir.Read(c.written), "new");
    EXPECT_EQ(entries, (std::vector<std::string>{".", "..", "job.vxs"}));
  }
}

// On a file system without an exclusive rename, a new name is given by a hard link
// and the hidden name taken off. Where that fails, the save fails: the name is free
// again, as it was, and the failure is reported.
TEST(NewNameSave, HiddenNameThatCannotBeTakenOffFailsTheSave) {
  AllowUnnamedTempFiles(false);
  TempFolder dir;
  bool saved;
  int error;
  {
    OddFileSystemScope odd({.no_exclusive_rename = true, .hidden_names_stay = true});
    saved = WriteWhole(dir / "job.vxs", "new");
    error = errno;
  }
  AllowUnnamedTempFiles(true);
  EXPECT_FALSE(saved);
  EXPECT_EQ(error, EPERM);
  EXPECT_FALSE(dir.Exists("job.vxs"));
}

}  // namespace
