// Running a program: argument list without a shell, inherited folder and
// environment, exit codes, and no stray descriptors handed on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/files/files.h"
#include "tests/support/temp_folder.h"

namespace {

// A program that records its arguments, folder and environment, then exits with
// the code given in the file "code" (kept out of the arguments under test).
const char* const kRecorder =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '[%s]' \"$a\"; done > args.txt\n"
    "pwd > cwd.txt\n"
    "printf '%s' \"$VX_RUN_TEST\" > env.txt\n"
    "exit $(cat code)\n";

class RunProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("bin/record", kRecorder);
    chmod((dir / "bin/record").c_str(), 0755);
    dir.MakeDir("work");
    ASSERT_TRUE(ChangeDir(dir / "work"));
  }
  TempFolder dir;
};

TEST_F(RunProgramTest, ArgumentsFolderEnvironmentAndExitCode) {
  dir.Write("work/code", "3");
  setenv("VX_RUN_TEST", "inherited", 1);
  // Blanks, quotes and shell characters arrive untouched, one argument each.
  EXPECT_EQ(RunProgram(dir / "bin/record", {"--r", "D:/Game Tools/renderer/render.tmp", "", "a'b\"$HOME;*"}), 3);
  unsetenv("VX_RUN_TEST");
  EXPECT_EQ(dir.Read("work/args.txt"), "[--r][D:/Game Tools/renderer/render.tmp][][a'b\"$HOME;*]");
  EXPECT_EQ(dir.Read("work/env.txt"), "inherited");
  char* real = realpath((dir / "work").c_str(), nullptr);
  ASSERT_TRUE(real);
  EXPECT_EQ(dir.Read("work/cwd.txt"), std::string(real) + "\n");
  free(real);

  dir.Write("work/code", "0");
  EXPECT_EQ(RunProgram("../bin/record", {}), 0);  // a path relative to the current folder
  EXPECT_EQ(dir.Read("work/args.txt"), "");
}

TEST_F(RunProgramTest, FailuresGiveMinusOne) {
  dir.Write("bin/plain", "not a program\n");
  chmod((dir / "bin/plain").c_str(), 0644);
  dir.Write("bin/killed", "#!/bin/sh\nkill -9 $$\n");
  chmod((dir / "bin/killed").c_str(), 0755);

  EXPECT_EQ(RunProgram(dir / "bin/missing", {}), -1);
  EXPECT_EQ(RunProgram("", {}), -1);
  EXPECT_EQ(RunProgram(dir / "bin", {}), -1);
  EXPECT_EQ(RunProgram(dir / "bin/plain", {}), -1);
  EXPECT_EQ(RunProgram(dir / "bin/killed", {}), -1);
  // No shell: a command line with a blank is one (missing) program name.
  EXPECT_EQ(RunProgram("/bin/true --r x", {}), -1);
}

TEST_F(RunProgramTest, ChildGetsNoStrayDescriptors) {
  int fd = open((dir / "bin/record").c_str(), O_RDONLY);  // deliberately without O_CLOEXEC
  ASSERT_GE(fd, 0);
  ASSERT_EQ(dup2(fd, 200), 200);
  close(fd);
  StreamPtr open_stream = ReadFile(dir / "bin/record");
  int exit_code = RunProgram("/bin/sh", {"-c", "ls /proc/$$/fd > fds.txt; [ ! -e /proc/$$/fd/200 ]"});
  close(200);
  EXPECT_EQ(exit_code, 0) << "descriptors seen by the child:\n" << dir.Read("work/fds.txt");
}

}  // namespace
