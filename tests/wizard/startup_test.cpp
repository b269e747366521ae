// Start-up: the version file and the folder memory, read at start and written at exit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "creator/wizard/startup.h"
#include "tests/support/temp_folder.h"
#include "tests/wizard/drive.h"

namespace {

// A wizard started by the test itself, in a program folder that the test lays out.
class StartupTest : public ::testing::Test {
 protected:
  // Clears the dialog log before anything runs, then makes the temp folder the working folder, so
  // that relative paths such as renderer/version.dat and dirs.tmp resolve inside it.
  void SetUp() override {
    ClearDialogLog();
    ChangeDir(folder.path());
  }
  void TearDown() override {
    // Every queued dialog answer must have been used up. A test that queues an answer the wizard
    // never asks for fails here, not at the point where it queued it.
    EXPECT_EQ(PendingDialogAnswers(), 0u);
    FreeWizard(w);
    ClearDialogLog();
  }
  // Passes the temp folder as the program folder. The tests below expect false only when the
  // version file cannot be read.
  bool Start() { return StartWizard(w, folder.path()); }
  // The close box of the main window, answered with "1", "0" or "-1".
  bool CloseMain(const std::string& answer) {
    // The answer is queued before the close box is pressed, so the question that the close raises
    // finds it waiting. The tests expect Dispatch to return false after the answer "0".
    QueueDialogAnswer(answer);
    CloseWindowBox(w.win_main);
    return Dispatch(w);
  }

  TempFolder folder;
  Wizard w;
};

// Any readable version file passes; its first two lines are taken exactly as read.
TEST_F(StartupTest, VersionTextsAreTakenExactlyAsReadIntoTheTitle) {
  struct Case {
    std::string file, version, release;
  };
  // Each case shows line ends cut off while the inner blanks stay. For example, "3.1 \r\n
  // r7\r\nignored" gives the version "3.1 " and the release " r7", and the third line is never
  // read. In the last case the NUL ends the version after "v", and the "x" up to the newline
  // becomes the release.
  const Case cases[] = {
      {" 2.0", " 2.0", ""},
      {"3.1 \r\n r7\r\nignored\r\n", "3.1 ", " r7"},
      {"", "", ""},
      {"\n\n", "", ""},
      {std::string("v\0x\nr\x01\xff", 7), "v", "x"},
  };
  folder.MakeProgramFolder();
  for (const Case& c : cases) {
    folder.Write("renderer/version.dat", c.file);
    ASSERT_TRUE(Start());
    EXPECT_EQ(w.version_text, c.version);
    EXPECT_EQ(w.release_text, c.release);
    // The title is a fixed prefix, then the version, then ":R", then the release. For example, the
    // file " 2.0" gives a title ending in "VE 2.0:R".
    EXPECT_EQ(GadgetText(w.win_main), "Vexlarin Script Creator VE" + c.version + ":R" + c.release);
    // Frees the wizard and resets it, so that each case starts from a fresh Wizard and not from
    // the fields left by the last one.
    FreeWizard(w);
    w = Wizard();
  }
}

TEST_F(StartupTest, MissingVersionFileStopsBeforeAnythingElse) {
  // The folder memory is written first, so the test can show that a failed version check neither
  // reads nor rewrites it.
  folder.Write("dirs.tmp", "/kept\r\n");
  EXPECT_FALSE(Start());
  ASSERT_EQ(DialogLog().size(), 1u);
  EXPECT_EQ(DialogLog()[0].kind, "Notify");
  EXPECT_EQ(DialogLog()[0].text, "Incorrect version number! Contact Orvane!");
  // Exactly one dialog, a plain non-serious Notify, comes before any window exists.
  EXPECT_FALSE(DialogLog()[0].serious);
  EXPECT_EQ(w.win_main, nullptr);
  EXPECT_EQ(w.win_builder, nullptr);
  EXPECT_EQ(w.dir_input, "") << "dirs.tmp must not be read";
  // The scripts folder is made only after the version check has passed.
  EXPECT_FALSE(folder.Exists("scripts"));
  EXPECT_EQ(folder.Read("dirs.tmp"), "/kept\r\n");
}

TEST_F(StartupTest, VersionFileThatIsAFolderCountsAsMissing) {
  // A directory sits at the version file's path; the start must still fail with the single Notify.
  folder.MakeDir("renderer/version.dat");
  EXPECT_FALSE(Start());
  EXPECT_EQ(Asked("Notify").size(), 1u);
}

TEST_F(StartupTest, ScriptsFolderIsCreatedAndProgressWindowHidden) {
  folder.MakeProgramFolder();
  ASSERT_TRUE(Start());
  // Starting creates the scripts folder inside the program folder.
  EXPECT_EQ(FileType(folder / "scripts"), FILETYPE_DIR);
  EXPECT_TRUE(GadgetHidden(w.win_builder));
  EXPECT_EQ(GadgetText(w.win_builder), "Vexlarin Output Builder");
  EXPECT_EQ(GadgetText(w.lbl_builder), "Please Wait......");
  EXPECT_EQ(GadgetText(w.btn_builder_cancel), "Cancel");
  // Starting also creates the timer, whose tick other tests wait for.
  EXPECT_NE(w.timer, nullptr);
}

struct FolderMemoryCase {
  const char* name;
  std::string file;  // content of dirs.tmp; "-" for no file
  std::string input, output, scripts;  // "@" stands for the program folder
  // The expected tooltips flag, read as a number from the fourth line.
  int32_t tooltips;
};

class FolderMemoryTest : public StartupTest, public ::testing::WithParamInterface<FolderMemoryCase> {
 protected:
  // Replaces each '@' one character at a time. For example, "@/scripts" becomes the temp folder
  // path followed by "/scripts".
  std::string Expand(const std::string& s) const {
    std::string out;
    for (char c : s) out += c == '@' ? folder.path() : std::string(1, c);
    return out;
  }
};

TEST_P(FolderMemoryTest, IsReadAtStartAndWrittenBackAtExit) {
  const FolderMemoryCase& c = GetParam();
  folder.MakeProgramFolder();
  // "-" means no dirs.tmp is written at all.
  if (c.file != "-") folder.Write("dirs.tmp", c.file);
  ASSERT_TRUE(Start());
  EXPECT_EQ(w.dir_input, Expand(c.input));
  EXPECT_EQ(w.dir_output, Expand(c.output));
  EXPECT_EQ(w.dir_scripts, Expand(c.scripts));
  EXPECT_EQ(w.tooltips_off, c.tooltips);

  // The answer "0" to the close ends the program. The four values are then written back as
  // CRLF-ended lines, whatever line ends the file had. For example, TwoLines is written back as
  // "/in\r\n/out\r\n" + folder + "/scripts\r\n0\r\n".
  EXPECT_FALSE(CloseMain("0"));
  EXPECT_EQ(folder.Read("dirs.tmp"), Expand(c.input) + "\r\n" + Expand(c.output) + "\r\n" + Expand(c.scripts) +
                                         "\r\n" + std::to_string(c.tooltips) + "\r\n");
}

// The cases show these rules. Blanks and control characters are trimmed from each line. An empty
// line falls back to the program folder, or to its scripts subfolder for the third line. The
// fourth line yields its leading integer: "-3x" gives -3, " 7 " gives 7 and "abc" gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderMemoryTest,
    ::testing::Values(
        FolderMemoryCase{"Missing", "-", "@", "@", "@/scripts", 0},
        FolderMemoryCase{"TrimmedAndFallback", "  /meshes  \r\n\r\n/jobs\r\n1\r\n", "/meshes", "@", "/jobs", 1},
        FolderMemoryCase{"TwoLines", "/in\n/out\n", "/in", "/out", "@/scripts", 0},
        FolderMemoryCase{"FlagWithoutNumber", "/a\n/b\n/c\nabc\n", "/a", "/b", "/c", 0},
        FolderMemoryCase{"FlagWithBlanks", "/a\n/b\n/c\n 7 \n", "/a", "/b", "/c", 7},
        FolderMemoryCase{"ControlCharactersTrimmed", "\t/a\x01\n \x1f\n/c/\n-3x\n", "/a", "@", "/c/", -3},
        FolderMemoryCase{"Empty", "", "@", "@", "@/scripts", 0},
        FolderMemoryCase{"BlanksOnly", "   \n\t\n \n \n", "@", "@", "@/scripts", 0},
        FolderMemoryCase{"LongLine", std::string(200000, 'x') + "\n", std::string(200000, 'x'), "@", "@/scripts", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, FolderInPlaceOfFolderMemoryIsNeitherReadNorWritten) {
  folder.MakeProgramFolder();
  // A directory takes the place of dirs.tmp, so the defaults are used and the directory survives
  // the exit.
  folder.MakeDir("dirs.tmp");
  ASSERT_TRUE(Start());
  EXPECT_EQ(w.dir_input, folder.path());
  EXPECT_EQ(w.dir_scripts, folder / "scripts");
  EXPECT_FALSE(CloseMain("0"));
  EXPECT_EQ(FileType(folder / "dirs.tmp"), FILETYPE_DIR);
  EXPECT_EQ(Asked("Proceed").size(), 1u) << "the question still comes";
}

// A file without write permission counts as read-only for root too.
TEST_F(StartupTest, ReadOnlyFolderMemoryIsNotRead) {
  folder.MakeProgramFolder();
  folder.Write("dirs.tmp", "/in\n/out\n/scripts\n1\n");
  // A read-only file is skipped at start, so the defaults apply, and it keeps its bytes after
  // exit.
  chmod((folder / "dirs.tmp").c_str(), 0444);
  ASSERT_TRUE(Start());
  EXPECT_EQ(w.dir_input, folder.path());
  EXPECT_EQ(w.tooltips_off, 0);
  EXPECT_FALSE(CloseMain("0"));
  EXPECT_EQ(folder.Read("dirs.tmp"), "/in\n/out\n/scripts\n1\n");
}

}  // namespace
