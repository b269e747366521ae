// Streams (line rule, both-mode opens, failures), the replacing writer, and folder
// operations.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/files/files.h"
#include "platform/files/testing.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/other_users.h"
#include "tests/support/replacing_write.h"
#include "tests/support/temp_folder.h"
#include "tests/support/time_limit.h"

namespace {

// Reads a file the way the program's readers do: at least one line, until Eof.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  StreamPtr s = ReadFile(path);
  if (!s) return {"<not opened>"};
  do lines.push_back(ReadLine(*s));
  while (!Eof(*s));
  CloseFile(s);
  return lines;
}

TEST(Files, LineRule) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r\rc\n", {"abc"}},
      {std::string("ab\0cd\n", 6), {"ab", "cd"}},
      {std::string("\0", 1), {""}},
      {"\n\n", {"", ""}},
      {"x\r", {"x"}},
      {"\xff\xe9 \x80\n", {"\xff\xe9 \x80"}},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    dir.Write("f.txt", c.bytes);
    EXPECT_EQ(ReadLines(dir / "f.txt"), c.lines) << "bytes: " << testing::PrintToString(c.bytes);
  }
}

TEST(Files, LongLinesAcrossBuffersAndSpeed) {
  TempFolder dir;
  // One line far longer than any read buffer, with CRs spread through it.
  std::string huge;
  for (int i = 0; i < 300000; ++i) huge += (i % 1000 == 999) ? '\r' : static_cast<char>('a' + i % 26);
  std::string expected_huge;
  for (char c : huge)
    if (c != '\r') expected_huge += c;
  // Then about 10 MB of ordinary script lines.
  std::string body = huge + "\r\n";
  const std::string line = "Mesh=C:/some/folder/with a blank/model_0001.x,0,0,0\r\n";
  const int count = 10 * 1024 * 1024 / static_cast<int>(line.size());
  for (int i = 0; i < count; ++i) body += line;
  dir.Write("big.vxs", body);

  auto start = std::chrono::steady_clock::now();
  std::vector<std::string> lines = ReadLines(dir / "big.vxs");
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  ASSERT_EQ(lines.size(), static_cast<size_t>(count) + 1);
  EXPECT_EQ(lines[0], expected_huge);
  EXPECT_EQ(lines[1], line.substr(0, line.size() - 2));
  EXPECT_EQ(lines.back(), lines[1]);
  EXPECT_LT(seconds, 1.0);
}

TEST(Files, WritersAndCloseResult) {
  TempFolder dir;
  StreamPtr s = WriteFile(dir / "out.txt");
  ASSERT_TRUE(s);
  WriteLine(*s, "first");
  WriteString(*s, "x\ny");
  WriteBytes(*s, "\0z", 2);
  EXPECT_FALSE(StreamFailed(*s));
  EXPECT_TRUE(CloseFile(s));
  EXPECT_FALSE(s);
  EXPECT_EQ(dir.Read("out.txt"), std::string("first\r\nx\ny\0z", 12));

  // WriteFile empties an existing file.
  s = WriteFile(dir / "out.txt");
  ASSERT_TRUE(s);
  EXPECT_TRUE(CloseFile(s));
  EXPECT_EQ(dir.Read("out.txt"), "");

  // Cannot be created: a missing folder, a folder in the way, no name, a device
  // (which must never be replaced by a file, least of all by root).
  EXPECT_FALSE(WriteFile(dir / "missing/out.txt"));
  EXPECT_FALSE(dir.Exists("missing"));
  dir.MakeDir("folder");
  EXPECT_FALSE(WriteFile(dir / "folder"));
  EXPECT_FALSE(WriteFile(""));
  EXPECT_FALSE(WriteFile("/dev/null"));
  struct stat null_device;
  ASSERT_EQ(stat("/dev/null", &null_device), 0);
  EXPECT_TRUE(S_ISCHR(null_device.st_mode));
  EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "folder", "out.txt"}));
}

class ReplacingWrite : public BothWriterWays {};
INSTANTIATE_BOTH_WRITER_WAYS(ReplacingWrite);

// A file that is replaced is either the old one, whole, or the new one: a write cut
// short (a full disk) and a stream dropped unclosed leave the old file, and nothing
// beside it.
TEST_P(ReplacingWrite, WholeOrNotAtAll) {
  TempFolder dir;
  const std::string old_text = "?VXS\r\n[OUTPUT]\r\nFooterText=old\r\n[/OUTPUT]\r\n--END--\r\n";
  const std::string new_text = "?VXS\r\nFooterText=" + std::string(100000, 'n') + "\r\n--END--\r\n";
  dir.Write("job.vxs", old_text);
  {
    StreamPtr s = WriteFile(dir / "job.vxs");
    ASSERT_TRUE(s);
    FileSizeLimit full_disk(8192);
    WriteString(*s, new_text);
    errno = 0;
    EXPECT_FALSE(CloseFile(s));
    EXPECT_EQ(errno, EFBIG);
  }
  EXPECT_EQ(dir.Read("job.vxs"), old_text);
  {
    StreamPtr dropped = WriteFile(dir / "job.vxs");
    ASSERT_TRUE(dropped);
    WriteString(*dropped, new_text);
  }
  EXPECT_EQ(dir.Read("job.vxs"), old_text);

  StreamPtr s = WriteFile(dir / "job.vxs");
  ASSERT_TRUE(s);
  WriteString(*s, new_text);
  EXPECT_EQ(dir.Read("job.vxs"), old_text) << "replaced before the close";
  // Unnamed, the new file shows nowhere before the close; named, as one hidden entry.
  const bool unnamed = GetParam() && UnnamedFilesIn(dir.path());
  EXPECT_EQ(SortedEntries(dir.path()).size(), unnamed ? 3u : 4u);
  EXPECT_TRUE(CloseFile(s));
  EXPECT_EQ(dir.Read("job.vxs"), new_text);
  EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "job.vxs"}));
}

TEST_P(ReplacingWrite, KeepsLinksAndPermissionBits) {
  TempFolder dir;
  dir.Write("real/job.vxs", "old");
  ASSERT_EQ(chmod((dir / "real/job.vxs").c_str(), 0640), 0);
  ASSERT_EQ(symlink("real/job.vxs", (dir / "link.vxs").c_str()), 0);
  ASSERT_EQ(symlink("real/new.vxs", (dir / "dangling.vxs").c_str()), 0);
  for (const char* name : {"link.vxs", "dangling.vxs", "plain.vxs"}) {
    StreamPtr s = WriteFile(dir / name);
    ASSERT_TRUE(s) << name;
    WriteString(*s, name);
    EXPECT_TRUE(CloseFile(s)) << name;
  }
  struct stat st;
  ASSERT_EQ(lstat((dir / "link.vxs").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.Read("real/job.vxs"), "link.vxs");
  ASSERT_EQ(stat((dir / "real/job.vxs").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Read("real/new.vxs"), "dangling.vxs");
  ASSERT_EQ(lstat((dir / "dangling.vxs").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // A new file has the mode of any new file: 0666 less the umask.
  const mode_t mask = umask(0);
  umask(mask);
  ASSERT_EQ(stat((dir / "plain.vxs").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
}

// The system follows at most 40 links in a row. A longer chain is refused as the
// system refuses it; the walk must not stop at a link and replace it by a file.
TEST(Files, LinkChainLongerThanTheSystemFollowsIsRefused) {
  struct Case {
    int links;
    bool written;
  } cases[] = {{40, true}, {41, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.links) + " links");
    TempFolder dir;
    dir.Write("real.vxs", "old");
    std::string previous = "real.vxs";
    for (int i = c.links; i >= 1; --i) {  // link1 -> link2 -> ... -> real.vxs
      const std::string name = "link" + std::to_string(i);
      ASSERT_EQ(symlink(previous.c_str(), (dir / name).c_str()), 0);
      previous = name;
    }
    errno = 0;
    StreamPtr s = WriteFile(dir / "link1");
    EXPECT_EQ(static_cast<bool>(s), c.written);
    if (s) {
      WriteString(*s, "new");
      EXPECT_TRUE(CloseFile(s));
    } else {
      EXPECT_EQ(errno, ELOOP);
    }
    EXPECT_EQ(dir.Read("real.vxs"), c.written ? "new" : "old");
    for (int i = 1; i <= c.links; ++i) {
      struct stat st;
      ASSERT_EQ(lstat((dir / ("link" + std::to_string(i))).c_str(), &st), 0);
      EXPECT_TRUE(S_ISLNK(st.st_mode)) << "link" << i << " is no link any more";
    }
  }
  TempFolder dir;
  ASSERT_EQ(symlink("b", (dir / "a").c_str()), 0);
  ASSERT_EQ(symlink("a", (dir / "b").c_str()), 0);
  EXPECT_FALSE(WriteFile(dir / "a")) << "a loop";
  EXPECT_EQ(errno, ELOOP);
  EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "a", "b"}));
}

// Another user watches the folder of a private file while it is saved over and over
// and opens every entry the moment it appears there. The new file must never be
// open to them, not even for the instant between its creation and taking the old
// file's mode: a handle won then would read all that is written later.
TEST_P(ReplacingWrite, PrivateFileIsNeverOpenToOthersWhileSaved) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  TempFolder dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  dir.Write("private.vxs", "old secret");
  ASSERT_EQ(chmod((dir / "private.vxs").c_str(), 0600), 0);

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t watcher = fork();
  ASSERT_GE(watcher, 0);
  if (watcher == 0) {  // exit code: 0 nothing opened, 1 a file opened, 2 could not watch
    close(ready[0]);
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, dir.path().c_str(), IN_CREATE) < 0) _exit(2);
    if (write(ready[1], "r", 1) != 1) _exit(2);
    bool opened = false;
    alignas(inotify_event) char events[4096];
    for (;;) {
      const ssize_t n = read(watch, events, sizeof events);
      if (n <= 0) _exit(2);
      for (char* p = events; p < events + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        const std::string name = event->len > 0 ? event->name : "";
        if (name == "done") _exit(opened ? 1 : 0);
        const int fd = open((dir / name).c_str(), O_RDONLY);
        if (fd >= 0) {
          opened = true;
          close(fd);
        }
        p += sizeof(inotify_event) + event->len;
      }
    }
  }
  close(ready[1]);
  char byte = 0;
  const bool watching = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  bool saved = true;
  for (int save = 0; watching && saved && save < 300; ++save) {
    StreamPtr s = WriteFile(dir / "private.vxs");
    if (s) WriteString(*s, "new secret " + std::to_string(save));
    saved = s && CloseFile(s);
  }
  dir.Write("done", "");  // the watcher ends on it, whatever happened here
  int status = 0;
  ASSERT_EQ(waitpid(watcher, &status, 0), watcher);
  EXPECT_TRUE(saved);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << (WEXITSTATUS(status) == 1 ? "another user opened the file being saved"
                                                                  : "the watcher could not watch");
  struct stat st;
  ASSERT_EQ(stat((dir / "private.vxs").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A save keeps the file's owner, group and mode. Root may give a new file them all,
// set-user-ID and set-group-ID bits included (a change of owner clears those, so
// the mode comes after it). A plain user cannot give a file away; their save goes
// into the file itself, which stays its owner's.
TEST_P(ReplacingWrite, OwnerGroupAndModeAreKeptWhereAllowed) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  constexpr uid_t kAlice = 4000;
  constexpr gid_t kShared = 3000;
  struct Case {
    const char* saver;
    uid_t uid;
    std::vector<gid_t> groups;
    mode_t mode;
  } cases[] = {
      {"root", 0, {0}, 06750},
      {"a member of the file's group", kNobody, {kShared}, 0660},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saver);
    TempFolder dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    dir.MakeDir("shared");
    ASSERT_EQ(chown((dir / "shared").c_str(), 0, kShared), 0);
    ASSERT_EQ(chmod((dir / "shared").c_str(), 0770), 0);
    dir.Write("shared/job.vxs", "old");
    ASSERT_EQ(chown((dir / "shared/job.vxs").c_str(), kAlice, kShared), 0);
    ASSERT_EQ(chmod((dir / "shared/job.vxs").c_str(), c.mode), 0);

    const std::string path = dir / "shared/job.vxs";
    const gid_t gid = c.uid == 0 ? 0 : kNobody;
    EXPECT_EQ(RunAsUser(c.uid, gid, c.groups,
                        [&] {
                          StreamPtr s = WriteFile(path);
                          if (!s) return false;
                          WriteString(*s, "new");
                          return CloseFile(s);
                        }),
              1);
    EXPECT_EQ(dir.Read("shared/job.vxs"), "new");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kAlice);
    EXPECT_EQ(st.st_gid, kShared);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
  }
}

// A program killed in the middle of a save leaves the old file and nothing beside
// it: the new file has no name until it is complete.
TEST(Files, KilledWriterLeavesNothingBehind) {
  TempFolder dir;
  if (!UnnamedFilesIn(dir.path())) GTEST_SKIP() << "the temporary folder's file system has no unnamed files";
  dir.Write("page.png", "old page");
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    StreamPtr s = WriteFile(dir / "page.png");
    if (s) WriteString(*s, std::string(200000, 'p'));  // past the buffer: on the disk
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(dir.Read("page.png"), "old page");
  EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "page.png"}));
}

// Whether a running process catches a signal with a handler of its own, from /proc.
// An ignored signal would not do: the programs they start would inherit it.
bool CatchesSignal(pid_t pid, int signal_number) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const unsigned long long bit = 1ULL << (signal_number - 1);
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) & bit) != 0;
  return false;
}

// Under a file-size limit (ulimit -f) a write past it raises SIGXFSZ, which ends a
// program that does not handle it: the edit is lost. Both programs handle it, so such
// a write just fails. Each real program is started from a program folder of its own
// and sent the signal once it is up; it must still be running.
TEST(Files, ProgramsSurviveTheSignalOfAFileSizeLimit) {
  namespace fs = std::filesystem;
  struct Program {
    const char* built;
    const char* relative;
  } programs[] = {{"VX_creator", "VX_creator"}, {"renderer/Wendlepad", "renderer/Wendlepad"}};
  for (const Program& program : programs) {
    SCOPED_TRACE(program.built);
    TempFolder dir;
    dir.MakeProgramFolder();
    const std::string binary = dir / program.relative;
    fs::copy_file(fs::path(VX_APP_DIR) / program.built, binary, fs::copy_options::overwrite_existing);
    const std::string run_in = dir / "renderer";
    // Until its exec the child is a copy of this process, which catches the signal
    // too; the pipe closes at the exec, and only then does the child's /proc entry
    // speak for the program.
    int exec_done[2];
    ASSERT_EQ(pipe2(exec_done, O_CLOEXEC), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (chdir(run_in.c_str()) == 0) execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(exec_done[1]);
    char byte;
    while (read(exec_done[0], &byte, 1) < 0 && errno == EINTR) {
    }
    close(exec_done[0]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    bool exited = false;
    while (!CatchesSignal(pid, SIGXFSZ) && std::chrono::steady_clock::now() < deadline &&
           !(exited = waitpid(pid, &status, WNOHANG) == pid))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!exited) {
      EXPECT_TRUE(CatchesSignal(pid, SIGXFSZ)) << "the program does not catch SIGXFSZ";
      ASSERT_EQ(kill(pid, SIGXFSZ), 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      exited = waitpid(pid, &status, WNOHANG) == pid;
    }
    EXPECT_FALSE(exited) << "ended, status " << status;
    if (!exited) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
  }
}

TEST(Files, OpenForBothNeitherCreatesNorEmpties) {
  TempFolder dir;
  dir.Write("script.vxs", "hello\nworld\n");
  dir.MakeDir("folder");
  dir.Write("locked.vxs", "keep");
  chmod((dir / "locked.vxs").c_str(), 0444);

  EXPECT_FALSE(OpenFile(dir / "missing.vxs", true, true));
  EXPECT_FALSE(dir.Exists("missing.vxs"));
  EXPECT_FALSE(OpenFile(dir / "folder", true, true));
  EXPECT_FALSE(OpenFile("", true, true));
  // No write bit at all means read-only, for root too.
  EXPECT_FALSE(OpenFile(dir / "locked.vxs", true, true));
  EXPECT_FALSE(WriteFile(dir / "locked.vxs"));
  EXPECT_EQ(dir.Read("locked.vxs"), "keep");
  EXPECT_TRUE(OpenFile(dir / "locked.vxs", true, false));

  StreamPtr s = OpenFile(dir / "script.vxs", true, true);
  ASSERT_TRUE(s);
  EXPECT_EQ(ReadLine(*s), "hello");
  EXPECT_FALSE(Eof(*s));
  EXPECT_TRUE(CloseFile(s));
  EXPECT_EQ(dir.Read("script.vxs"), "hello\nworld\n");

  // A write after a read lands where the reader stands, not after its read-ahead.
  s = OpenFile(dir / "script.vxs", true, true);
  ASSERT_TRUE(s);
  EXPECT_EQ(ReadLine(*s), "hello");
  WriteString(*s, "W");
  EXPECT_EQ(ReadLine(*s), "orld");
  EXPECT_TRUE(Eof(*s));
  EXPECT_TRUE(CloseFile(s));
  EXPECT_EQ(dir.Read("script.vxs"), "hello\nWorld\n");
}

// A FIFO is never waited for at the open: the system would wait there until a writer
// (or, for writing, a reader) comes, which may be never. Read, a FIFO no one writes
// is empty; the openers that take only regular files refuse it.
TEST(Files, FifoIsNeverWaitedForAtTheOpen) {
  TempFolder dir;
  const std::string fifo = dir / "page.bmp";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::function<bool()> as_expected;
  } cases[] = {
      {"ReadFile opens it; nothing to read",
       [&] {
         StreamPtr s = ReadFile(fifo);
         char byte;
         return s && ReadBytes(*s, &byte, 1) == 0 && Eof(*s) && !StreamFailed(*s) && CloseFile(s);
       }},
      {"OpenFile for reading opens it", [&] { return OpenFile(fifo, true, false) != nullptr; }},
      {"OpenFile for both refuses it", [&] { return !OpenFile(fifo, true, true); }},
      {"OpenFile for writing refuses it", [&] { return !OpenFile(fifo, false, true); }},
      {"WriteFile refuses it", [&] { return !WriteFile(fifo); }},
  };
  for (const Case& c : cases) EXPECT_EQ(RunWithin(std::chrono::seconds(10), c.as_expected), "done") << c.what;

  // Once open, reads wait for the writer as usual: a line written after the reader
  // has opened arrives whole, and the end comes when the writer closes.
  const int writer = open(fifo.c_str(), O_RDWR | O_CLOEXEC);  // never waits on Linux
  int opened[2];
  ASSERT_GE(writer, 0);
  ASSERT_EQ(pipe(opened), 0);
  std::thread late([&] {
    char byte;  // the reader's sign that it has opened, or the end when it could not
    if (read(opened[0], &byte, 1) == 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      EXPECT_EQ(write(writer, "late\n", 5), 5);
    }
    close(writer);
    close(opened[0]);
  });
  const std::string read_late = RunWithin(std::chrono::seconds(10), [&] {
    close(writer);  // the child's copy would keep the FIFO open for ever
    StreamPtr s = ReadFile(fifo);
    if (!s || write(opened[1], "o", 1) != 1) return false;
    return ReadLine(*s) == "late" && Eof(*s) && !StreamFailed(*s);
  });
  close(opened[1]);
  late.join();
  EXPECT_EQ(read_late, "done");
}

// A file under another program's read lease (file servers take them) refuses an
// open that does not wait. The open for reading and writing waits, as a plain open
// would, until the holder has given the lease up, and then opens the file.
TEST(Files, OpenWaitsForALeaseToBeGivenUp) {
  TempFolder dir;
  dir.Write("job.vxs", "leased\n");
  const std::string path = dir / "job.vxs";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {  // exit code: 0 gave the lease up when asked, 2 could not take one
    static volatile sig_atomic_t asked = 0;
    signal(SIGIO, [](int) { asked = 1; });
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0 || fcntl(fd, F_SETLEASE, F_RDLCK) != 0) _exit(2);
    if (write(ready[1], "r", 1) != 1) _exit(2);
    for (int waited = 0; !asked && waited < 10000; ++waited) usleep(1000);
    usleep(100000);
    fcntl(fd, F_SETLEASE, F_UNLCK);
    _exit(asked ? 0 : 1);
  }
  close(ready[1]);
  char byte = 0;
  const bool leased = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  const std::string opened = leased ? RunWithin(std::chrono::seconds(10), [&] {
    StreamPtr s = OpenFile(path, true, true);
    return s && ReadLine(*s) == "leased";
  })
                                    : "";
  int status = 0;
  ASSERT_EQ(waitpid(holder, &status, 0), holder);
  if (!leased) GTEST_SKIP() << "this file system takes no lease";
  EXPECT_EQ(opened, "done");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the holder was never asked to give the lease up";
}

TEST(Files, BlockCopyUntilEof) {
  TempFolder dir;
  std::string bytes;
  for (int i = 0; i < 10000; ++i) bytes += static_cast<char>(i * 7);
  dir.Write("page.bmp", bytes);
  StreamPtr in = ReadFile(dir / "page.bmp");
  StreamPtr out = WriteFile(dir / "copy.bmp");
  ASSERT_TRUE(in && out);
  char block[4096];
  while (!Eof(*in)) WriteBytes(*out, block, ReadBytes(*in, block, sizeof block));
  EXPECT_TRUE(CloseFile(in));
  EXPECT_TRUE(CloseFile(out));
  EXPECT_EQ(dir.Read("copy.bmp"), bytes);
}

TEST(Files, FolderOperations) {
  TempFolder dir;
  dir.Write("a.bmp", "x");
  EXPECT_TRUE(CreateDir(dir / "sub"));
  EXPECT_FALSE(CreateDir(dir / "sub"));
  EXPECT_FALSE(CreateDir(dir / "no/such"));  // not recursive

  EXPECT_EQ(FileType(dir / "a.bmp"), FILETYPE_FILE);
  EXPECT_EQ(FileType(dir / "sub"), FILETYPE_DIR);
  EXPECT_EQ(FileType(dir / "none"), FILETYPE_NONE);
  EXPECT_EQ(FileType(""), FILETYPE_NONE);

  EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "a.bmp", "sub"}));
  EXPECT_TRUE(ListDir(dir / "none").empty());
  EXPECT_TRUE(ListDir(dir / "a.bmp").empty());

  ASSERT_EQ(symlink("sub", (dir / "link").c_str()), 0);
  EXPECT_TRUE(SameFile(dir / "sub", dir.path() + "/link/./"));
  EXPECT_FALSE(SameFile(dir / "sub", dir.path()));
  EXPECT_FALSE(SameFile(dir / "none", dir / "none"));
  ASSERT_EQ(unlink((dir / "link").c_str()), 0);

  EXPECT_FALSE(DeleteFile(dir / "sub"));
  EXPECT_EQ(FileType(dir / "sub"), FILETYPE_DIR);
  EXPECT_FALSE(DeleteFile(dir / "none"));
  EXPECT_TRUE(DeleteFile(dir / "a.bmp"));
  EXPECT_EQ(FileType(dir / "a.bmp"), FILETYPE_NONE);
}

TEST(Files, CurrentAndProgramFolders) {
  TempFolder dir;
  char* real = realpath(dir.path().c_str(), nullptr);
  ASSERT_TRUE(real);
  std::string real_path = real;
  free(real);

  ASSERT_TRUE(ChangeDir(dir.path()));
  EXPECT_EQ(CurrentDir(), real_path);
  dir.MakeDir("renderer");
  ASSERT_TRUE(ChangeDir("renderer"));  // relative to the current folder
  EXPECT_EQ(CurrentDir(), real_path + "/renderer");
  EXPECT_FALSE(ChangeDir(dir / "missing"));
  EXPECT_EQ(CurrentDir(), real_path + "/renderer");
  ASSERT_TRUE(ChangeDir("/"));
  EXPECT_EQ(CurrentDir(), "/");

  std::string app = AppDir();
  ASSERT_FALSE(app.empty());
  EXPECT_NE(app.back(), '/');
  EXPECT_EQ(FileType(app + "/" + program_invocation_short_name), FILETYPE_FILE);
}

}  // namespace
