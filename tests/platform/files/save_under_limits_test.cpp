// The writer keeps its promises by itself, whatever the program around it has set
// up: under a file-size limit with no handler for its signal, when memory runs out,
// and where /proc is not mounted. Each case runs every way a save can go.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "tests/platform/files/failing_allocation.h"
#include "tests/support/other_users.h"
#include "tests/support/replacing_write.h"
#include "tests/support/temp_folder.h"

namespace {

// The ways a save goes: a name where no file stood, a file replaced by a new one, a
// file written in place (one with a second name).
struct Way {
  const char* what;
  bool exists;
  bool second_name;
};
constexpr Way kWays[] = {{"a new name", false, false}, {"by a new file", true, false}, {"in place", true, true}};

constexpr const char* kOld = "old content";

void Prepare(const TempFolder& dir, const Way& way) {
  if (!way.exists) return;
  dir.Write("job.vxs", kOld);
  if (way.second_name) link((dir / "job.vxs").c_str(), (dir / "again.vxs").c_str());
}

std::vector<std::string> Expected(const Way& way) {
  if (!way.exists) return {".", ".."};
  if (way.second_name) return {".", "..", "again.vxs", "job.vxs"};
  return {".", "..", "job.vxs"};
}

// Runs `work` in a child process; "" when it ended by itself with 0, else what it
// ended by.
std::string InChild(const std::function<int()>& work) {
  const pid_t pid = fork();
  if (pid == 0) _exit(work());
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return "could not run";
  if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
  return WEXITSTATUS(status) == 0 ? "" : "failed, " + std::to_string(WEXITSTATUS(status));
}

int OpenDescriptors() {
  int count = 0;
  DIR* dir = opendir("/proc/self/fd");
  while (dir && readdir(dir)) ++count;
  if (dir) closedir(dir);
  return count;
}

// A save that would pass the file-size limit fails with EFBIG and leaves the file
// whole, in a program that has no handler for the limit's signal, which would end
// it.
TEST(SaveUnderLimits, FileSizeLimitFailsTheSaveWithoutTheSignal) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.what);
    TempFolder dir;
    Prepare(dir, way);
    const std::string ended = InChild([&] {
      signal(SIGXFSZ, SIG_DFL);
      const struct rlimit small = {8192, RLIM_INFINITY};
      if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
      const bool saved = WriteWhole(dir / "job.vxs", std::string(200000, 'n'));
      return !saved && errno == EFBIG ? 0 : 1;
    });
    EXPECT_EQ(ended, "");
    EXPECT_EQ(dir.Read("job.vxs"), way.exists ? kOld : "");
    EXPECT_EQ(SortedEntries(dir.path()), Expected(way));
  }
}

// Memory runs out at each allocation of a save in turn, and from then on: the save
// fails with ENOMEM rather than end the program, closes every descriptor it opened,
// and leaves the file as it was, with nothing beside it.
TEST(SaveUnderLimits, RunningOutOfMemoryFailsTheSave) {
  const std::string text(1000, 'n');
  for (const Way& way : kWays) {
    bool ran_its_course = false;
    for (int nth = 1; !ran_its_course && nth < 1000; ++nth) {
      SCOPED_TRACE(std::string(way.what) + ", allocation " + std::to_string(nth));
      TempFolder dir;
      Prepare(dir, way);
      const int descriptors = OpenDescriptors();
      bool saved = false;
      int error = 0;
      const std::string path = dir / "job.vxs";
      bool escaped = false;
      FailAllocationsFrom(nth);
      try {
        StreamPtr s = WriteFile(path);
        if (s) {
          WriteString(*s, text);
          saved = CloseFile(s);
        }
        error = errno;
      } catch (const std::bad_alloc&) {
        escaped = true;
      }
      ran_its_course = !StopFailingAllocations();
      ASSERT_FALSE(escaped) << "the lack of memory escaped the save";
      EXPECT_EQ(OpenDescriptors(), descriptors);
      if (saved) {
        EXPECT_EQ(dir.Read("job.vxs"), text);
        continue;
      }
      EXPECT_EQ(error, ENOMEM) << strerror(error);
      EXPECT_EQ(dir.Read("job.vxs"), way.exists ? kOld : "");
      EXPECT_EQ(SortedEntries(dir.path()), Expected(way));
    }
    EXPECT_TRUE(ran_its_course) << way.what;
  }
}

// Where /proc is not mounted (a container, a chroot), a file is still replaced by a
// new one that keeps its extended attributes, rather than written in place and
// exposed to a kill in the middle.
TEST(SaveUnderLimits, SaveWithoutProcStillGoesByANewFile) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  TempFolder dir;
  dir.Write("job.vxs", kOld);
  const std::string path = dir / "job.vxs";
  if (setxattr(path.c_str(), "user.origin", "scan", 4, 0) != 0) GTEST_SKIP() << "no user attributes here";
  struct stat before;
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  const std::string ended = InChild([&] {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        umount2("/proc", MNT_DETACH) != 0 || access("/proc/self/fd", F_OK) == 0)
      return 2;
    return WriteWhole(path, "new") ? 0 : 1;
  });
  if (ended == "failed, 2") GTEST_SKIP() << "this process may not unmount /proc";
  EXPECT_EQ(ended, "");
  struct stat after;
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(ReadWholeFile(path), "new");
  EXPECT_NE(after.st_ino, before.st_ino) << "written in place";
  char value[16] = {};
  EXPECT_EQ(getxattr(path.c_str(), "user.origin", value, sizeof value), 4);
  EXPECT_STREQ(value, "scan");
  EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "job.vxs"}));
}

}  // namespace
