// Saves written into the file itself (here: a file with a second name). A save that
// fails at any step leaves the file exactly as it was, down to its mode, times and
// blocks and the disk's free space; success means the content stands under the name;
// two saves of one file take turns.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "platform/files/files.h"
#include "tests/platform/files/odd_file_system.h"
#include "tests/platform/files/small_file_system.h"
#include "tests/support/other_users.h"
#include "tests/support/replacing_write.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr uid_t kBob = 4001;

// What a failed save must leave as it was.
struct FileState {
  std::string content;
  std::string content_by_second_name;
  off_t size;
  mode_t mode;
  int64_t modified_ns;
  int64_t accessed_ns;
  blkcnt_t blocks;
  uint64_t free_bytes;
  bool operator==(const FileState&) const = default;
};

void PrintTo(const FileState& s, std::ostream* os) {
  *os << s.content.size() << " bytes (" << s.content_by_second_name.size() << " by the second name), size " << s.size
      << ", mode " << std::oct << s.mode << std::dec << ", modified " << s.modified_ns << ", accessed "
      << s.accessed_ns << ", " << s.blocks << " blocks, " << s.free_bytes << " bytes free";
}

int64_t Nanoseconds(const struct timespec& t) { return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; }

// Read without touching the access time, which the state holds too.
std::string ReadUnseen(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_NOATIME | O_CLOEXEC);
  char buffer[65536];
  for (ssize_t n; fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
  if (fd >= 0) close(fd);
  return bytes;
}

FileState StateOf(const std::string& path, const std::string& second_name, const SmallFileSystem& disk) {
  struct stat st = {};
  stat(path.c_str(), &st);
  return {ReadUnseen(path), ReadUnseen(second_name),  st.st_size,        st.st_mode & 07777,
          Nanoseconds(st.st_mtim), Nanoseconds(st.st_atim), st.st_blocks, disk.FreeBytes()};
}

// Saves as another user in a child process, under a file-size limit where one is
// given (and with no handler for its signal): 0 when saved, else the errno it failed
// with; -1 when the child could not run or was killed.
int SaveAs(uid_t uid, const std::string& path, const std::string& text, rlim_t size_limit) {
  const pid_t pid = fork();
  if (pid == 0) {
    const struct rlimit limit = {size_limit, RLIM_INFINITY};
    signal(SIGXFSZ, SIG_DFL);
    if (size_limit && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(255);
    if (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0) _exit(255);
    _exit(WriteWhole(path, text) ? 0 : errno);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
  return WEXITSTATUS(status);
}

// Fills the disk that holds `folder` to the last byte, as another program might.
void FillDisk(const std::string& folder) {
  const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const std::string chunk(4096, 'f');
  while (fd >= 0 && write(fd, chunk.data(), chunk.size()) > 0) {
  }
  if (fd >= 0) close(fd);
}

// The owner saves her set-user-ID file in place, and a step of the save fails. The
// file is as it was before: content, size, mode, times, blocks and the disk's free
// space, also where the reserve took space and failed, where the old file was sparse,
// where the file-size limit stops the save, and where the disk filled up while the
// save ran, after the new, shorter content was written (its old bytes must still fit
// back). Only where even the put-back cannot be done is the save's failure its own;
// where the space for an old tail is gone, the file is left whole with the new
// content rather than half put back.
TEST(InPlaceSave, FailureAtEveryStepChangesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  const std::string longer(512 * 1024, 'n'), shorter(4096, 's');
  std::string home;  // the folder of the file saved
  struct Case {
    const char* what;
    const std::string& text;
    OddStep step;
    int error;  // 0: the save succeeds
    bool sparse = false;
    rlim_t size_limit = 0;
    const std::string* left = nullptr;  // what a save that cannot be undone leaves, where known
  } cases[] = {
      {"the reserve finds no space", longer, {.call = "fallocate", .error = ENOSPC}, ENOSPC},
      {"the reserve is interrupted once", longer, {.call = "fallocate", .error = EINTR}, 0},
      {"a longer write fails", longer, {.call = "pwrite", .error = EIO}, EIO},
      {"a shorter write fails", shorter, {.call = "pwrite", .error = EIO}, EIO},
      {"a write into a sparse file fails", longer, {.call = "pwrite", .error = EIO}, EIO, true},
      {"the sync fails", longer, {.call = "fsync", .error = EIO}, EIO},
      {"the sync fails as the disk fills up",
       shorter,
       {.call = "fsync", .error = EIO, .before = [&home] { FillDisk(home); }},
       EIO},
      {"the shortening fails", shorter, {.call = "ftruncate", .error = EIO}, EIO},
      {"the sync after the shortening fails", shorter, {.call = "fsync", .nth = 2, .error = EIO}, EIO},
      {"the file-size limit", longer, {}, EFBIG, false, 384 * 1024},
      {"the name moves after the shortening, as the disk fills up",
       shorter,
       {.call = "fsync",
        .nth = 2,
        .before =
            [&home] {
              const int theirs = open((home + "/theirs").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
              close(theirs);
              FillDisk(home);
              rename((home + "/theirs").c_str(), (home + "/job.vxs").c_str());
            }},
       ENOTRECOVERABLE,
       false,
       0,
       &shorter},
      {"every write fails, the put-back's too", longer, {.call = "pwrite", .error = EIO, .every_later_too = true},
       ENOTRECOVERABLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    SmallFileSystem disk(dir / "disk", "2m");
    ASSERT_TRUE(disk.mounted());
    dir.Write("disk/home/job.vxs", std::string(256 * 1024, 'o'));
    home = dir / "disk/home";
    const std::string path = home + "/job.vxs", second = home + "/again.vxs";
    if (c.sparse) {
      ASSERT_EQ(truncate(path.c_str(), 1024 * 1024 + 4096), 0);  // a hole after the data
      const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
      ASSERT_EQ(pwrite(fd, "end", 3, 1024 * 1024), 3);
      close(fd);
    }
    ASSERT_EQ(link(path.c_str(), second.c_str()), 0);  // so the save goes in place
    ASSERT_EQ(chown(home.c_str(), kBob, kBob), 0);
    ASSERT_EQ(chown(path.c_str(), kBob, kBob), 0);
    ASSERT_EQ(chmod(path.c_str(), 06755), 0);
    const struct timespec long_ago[2] = {{1000000000, 0}, {1000000000, 500}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), long_ago, 0), 0);
    const FileState before = StateOf(path, second, disk);

    int result;
    {
      OddFileSystemScope odd({.step = c.step});
      result = SaveAs(kBob, path, c.text, c.size_limit);
    }
    unlink((home + "/filler").c_str());
    EXPECT_EQ(result, c.error) << strerror(result);
    if (c.error == 0) {
      EXPECT_EQ(ReadUnseen(path), c.text);
    } else if (c.error != ENOTRECOVERABLE) {
      EXPECT_EQ(StateOf(path, second, disk), before);
    } else if (c.left) {
      EXPECT_TRUE(ReadUnseen(second) == *c.left) << "torn";
    }
    EXPECT_EQ(SortedEntries(home), (std::vector<std::string>{".", "..", "again.vxs", "job.vxs"}));
  }
}

// Another program renames its own file over the name, or removes the name, while the
// save writes. The content went into a file that no longer stands under the name:
// the save fails (ESTALE), that file gets its old bytes back, and the other
// program's file stays as it is.
TEST(InPlaceSave, NameThatMovesDuringTheWriteFailsTheSave) {
  struct Case {
    const char* what;
    void (*meanwhile)(const TempFolder&);
    const char* under_the_name;  // "" where nothing is
  } cases[] = {
      {"a file renamed over the name",
       [](const TempFolder& dir) {
         dir.Write("theirs.vxs", "theirs");
         rename((dir / "theirs.vxs").c_str(), (dir / "job.vxs").c_str());
       },
       "theirs"},
      {"the name removed", [](const TempFolder& dir) { unlink((dir / "job.vxs").c_str()); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    dir.Write("job.vxs", "old");
    ASSERT_EQ(link((dir / "job.vxs").c_str(), (dir / "again.vxs").c_str()), 0);
    bool saved;
    int error;
    {
      OddFileSystemScope odd({.step = {.call = "pwrite", .before = [&] { c.meanwhile(dir); }}});
      saved = WriteWhole(dir / "job.vxs", "new");
      error = errno;
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, ESTALE);
    EXPECT_EQ(dir.Read("again.vxs"), "old");
    EXPECT_EQ(dir.Read("job.vxs"), c.under_the_name);
  }
}

// Two programs save one file in place at the same moment, one of them slowed after
// its write, before it shortens the file. They take turns: both succeed, and the
// file ends as the whole content of the later save, not as a mix of the two.
TEST(InPlaceSave, TwoSavesOfOneFileTakeTurns) {
  TempFolder dir;
  dir.Write("job.vxs", std::string(4 * 1024 * 1024, 'o'));
  ASSERT_EQ(link((dir / "job.vxs").c_str(), (dir / "again.vxs").c_str()), 0);
  const std::string first(1024 * 1024, 'a'), second(4 * 1024 * 1024, 'b');
  int written[2];
  ASSERT_EQ(pipe(written), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(written[0]);
    OddFileSystemScope odd({.step = {.call = "ftruncate", .before = [&] {
                                       (void)!write(written[1], "w", 1);
                                       usleep(300 * 1000);
                                     }}});
    _exit(WriteWhole(dir / "job.vxs", first) ? 0 : 1);
  }
  close(written[1]);
  char byte;
  ASSERT_EQ(read(written[0], &byte, 1), 1) << "the first save did not write";
  close(written[0]);
  EXPECT_TRUE(WriteWhole(dir / "job.vxs", second));
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first save failed";
  const std::string result = dir.Read("job.vxs");
  EXPECT_TRUE(result == second) << result.size() << " bytes, starting " << result.substr(0, 1) << ", ending "
                                << result.substr(result.size() - 1);
}

// A neighbour who may only read the file takes a read lock on it, as anyone who may
// read it can. The save does not wait for it: a reader must not be able to keep the
// owner from saving.
TEST(InPlaceSave, ReadersLockDoesNotHoldTheSaveBack) {
  TempFolder dir;
  dir.Write("job.vxs", "old");
  ASSERT_EQ(link((dir / "job.vxs").c_str(), (dir / "again.vxs").c_str()), 0);
  const int reader = open((dir / "job.vxs").c_str(), O_RDONLY | O_CLOEXEC);
  struct flock lock = {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(fcntl(reader, F_OFD_SETLK, &lock), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(WriteWhole(dir / "job.vxs", "new"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  close(reader);
  EXPECT_EQ(dir.Read("again.vxs"), "new");
}

}  // namespace
