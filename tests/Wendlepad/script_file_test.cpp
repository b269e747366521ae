// Loading with line colours, and the save of "Update and Exit": bytes in, bytes out.
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/Wendlepad/wendlepad_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

using namespace std::string_literals;

TEST_F(WendlepadTest, EachLineIsColouredByItsFirstCharacter) {
  struct Line {
    std::string text;
    int colour;
  };
  const std::vector<Line> lines = {
      {"?VXS", kBlack},      {"# comment", kBlue}, {"'quote", kBlue},  {";semi", kBlue},
      {"[PROJECT]", kRed},   {"[", kRed},          {"Key=1 #x", kBlack}, {" #indented", kBlack},
      {"", kBlack},          {"a[b]", kBlack},     {"#", kBlue},       {"[/PROJECT]", kRed},
  };
  std::string file;
  for (const Line& l : lines) file += l.text + "\r\n";
  StartOn("job.vxs", file);

  ASSERT_EQ(Text(), Replace(file, "\r", ""));
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i) + ": \"" + lines[i].text + "\"");
    const int n = static_cast<int>(i);
    if (lines[i].text.empty()) {
      // The break of an empty line takes no colour of its own; after a black line it
      // is black.
      if (i > 0 && lines[i - 1].colour == kBlack) {
        EXPECT_EQ(ColourAt(n), kBlack);
      }
      continue;
    }
    EXPECT_EQ(ColourAt(n), lines[i].colour) << "first character";
    EXPECT_EQ(ColourAt(n, static_cast<int>(lines[i].text.size()) - 1), lines[i].colour) << "last character";
  }
}

// While it lives, this thread's file access is checked as an unprivileged user's:
// root writes through permission bits, and a folder that takes no new file needs a
// user it refuses. The file system ids belong to this thread alone and are given
// back at the end. A plain user is refused by the permission bits already.
class FileAccessAsNobody {
 public:
  FileAccessAsNobody() {
    if (geteuid() != 0) return;
    switched_ = true;
    old_gid_ = setfsgid(65534);
    old_uid_ = setfsuid(65534);
  }
  ~FileAccessAsNobody() {
    if (!switched_) return;
    setfsuid(old_uid_);
    setfsgid(old_gid_);
  }
  FileAccessAsNobody(const FileAccessAsNobody&) = delete;
  FileAccessAsNobody& operator=(const FileAccessAsNobody&) = delete;

 private:
  bool switched_ = false;
  int old_uid_ = 0;
  int old_gid_ = 0;
};

// A file that opens for reading and writing loads, whatever its folder, and its save
// goes into the file itself where the folder takes no new file from this user. The
// folder holds nothing else afterwards.
TEST_F(WendlepadTest, FileThatOpensForWritingLoadsAndSavesWhateverItsFolder) {
  ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
  for (const char* held_in : {"closed", "open"}) {
    SCOPED_TRACE(held_in);
    StartOn("first.vxs", "[FIRST]\n");
    const std::string path = folder / (std::string(held_in) + "/job.vxs");
    folder.Write(std::string(held_in) + "/job.vxs", "[JOB]\n");
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(chmod((folder / held_in).c_str(), std::string(held_in) == "closed" ? 0555 : 0777), 0);
    QueueDialogAnswer(path);
    {
      FileAccessAsNobody nobody;
      ASSERT_TRUE(Choose(pad.menu_open));
      EXPECT_EQ(Text(), "[JOB]\n");
      TypeText(pad.scripttext, "[EDITED]\n");
      ASSERT_TRUE(HandleEvents());
      EXPECT_FALSE(Click(pad.btn_update)) << "a successful save ends the program";
    }
    EXPECT_EQ(ReadWholeFile(path), "[EDITED]\n");
    std::vector<std::string> entries = ListDir(folder / held_in);
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{".", "..", "job.vxs"}));
    FreeGadget(pad.window);
    pad = Wendlepad();
  }
}

TEST_F(WendlepadTest, SaveWritesTheLoadedTextWithLfBreaks) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"CR LF becomes LF", "?VXS\r\n[A]\r\nx=1\r\n", "?VXS\n[A]\nx=1\n"},
      {"last line gets a break", "a\nb", "a\nb\n"},
      {"CR inside a line disappears", "a\rb\r\n", "ab\n"},
      {"NUL splits a line", "ab\0cd\n"s, "ab\ncd\n"},
      {"empty file", "", "\n"},
      {"empty lines stay", "\n\n", "\n\n"},
      {"8-bit characters", "\xe9\xa0\xff\t~\x7f\x01\n", "\xe9\xa0\xff\t~\x7f\x01\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = StartOn("job.vxs", c.in);
    ASSERT_EQ(pad.filename, path);
    EXPECT_FALSE(Click(pad.btn_update)) << "a successful save ends the program";
    EXPECT_EQ(ReadWholeFile(path), c.out);
    FreeGadget(pad.window);
    pad = Wendlepad();
  }
  EXPECT_TRUE(DialogLog().empty()) << "a loaded file is written in place without asking";
}

TEST_F(WendlepadTest, TypedTextIsWrittenOneBytePerCharacter) {
  const std::string path = StartOn("job.vxs", "old\n");
  TypeText(pad.scripttext, "new\xe9\nline two");
  ASSERT_TRUE(HandleEvents());
  EXPECT_FALSE(Click(pad.btn_update));
  EXPECT_EQ(ReadWholeFile(path), "new\xe9\nline two");
}

TEST_F(WendlepadTest, SaveAsksForANameAndAddsVxsOnlyWhenThePathHasNoDot) {
  if (folder.path().find('.') != std::string::npos) GTEST_SKIP() << "the temporary folder's path holds a dot";
  struct Case {
    std::string chosen;
    std::string written;
  };
  folder.MakeDir("out");
  folder.MakeDir("dotted.d");
  const std::vector<Case> cases = {
      {"out/noext", "out/noext.vxs"},
      {"dotted.d/noext", "dotted.d/noext"},
      {"out/job.txt", "out/job.txt"},
      {"out/job.vxs", "out/job.vxs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    ClearDialogLog();
    Start({});
    QueueDialogAnswer(folder / c.chosen);
    EXPECT_FALSE(Click(pad.btn_update));

    const std::vector<DialogRecord> requests = Asked("RequestFile");
    ASSERT_EQ(requests.size(), 1u);
    const DialogRecord& asked = requests[0];
    EXPECT_EQ(asked.text, "Select Filename");
    EXPECT_EQ(asked.detail, std::string(kScriptFilter) + "|" + CurrentDir() + "/");
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(pad.filename, folder / c.written);
    EXPECT_EQ(folder.Read(c.written), kStartText);
    FreeGadget(pad.window);
    pad = Wendlepad();
  }
}

// The requester's one replace question is about the name that is written, ".vxs"
// included; a "no" goes back to the requester.
TEST_F(WendlepadTest, SaveUnderTheNameWithVxsAsksBeforeReplacing) {
  if (folder.path().find('.') != std::string::npos) GTEST_SKIP() << "the temporary folder's path holds a dot";
  folder.Write("walk.vxs", "old walk");
  Start({});
  QueueDialogAnswer(folder / "walk");
  QueueDialogAnswer("0");
  QueueDialogAnswer("");
  EXPECT_TRUE(Click(pad.btn_update)) << "the editor stays open";
  ASSERT_EQ(Asked("RequestFile").size(), 1u);
  EXPECT_EQ(Asked("RequestFile")[0].default_suffix, "") << "the editor adds \".vxs\" by its own rule";
  EXPECT_EQ(Texts("ReplaceQuestion"), std::vector<std::string>{"walk.vxs already exists.\nDo you want to replace it?"});
  EXPECT_EQ(folder.Read("walk.vxs"), "old walk");
  EXPECT_EQ(pad.filename, "");
  EXPECT_TRUE(Asked("Notify").empty());

  QueueDialogAnswer(folder / "walk");
  QueueDialogAnswer("0");
  QueueDialogAnswer(folder / "walk");
  QueueDialogAnswer("1");
  EXPECT_FALSE(Click(pad.btn_update));
  EXPECT_EQ(folder.Read("walk.vxs"), kStartText);
  EXPECT_EQ(pad.filename, folder / "walk.vxs");
}

// A write cut short (a full disk) replaces nothing and is not taken for a save: the
// old file stays whole and the editor stays open with the text.
TEST_F(WendlepadTest, WriteCutShortKeepsTheFileAndTheEditorOpen) {
  const std::string path = StartOn("job.vxs", "old job\n");
  const std::string typed(100000, 'e');
  TypeText(pad.scripttext, typed);
  ASSERT_TRUE(HandleEvents());
  {
    FileSizeLimit full_disk(4096);
    EXPECT_TRUE(Click(pad.btn_update));
  }
  EXPECT_EQ(Texts("Notify"), std::vector<std::string>{"Error not saved!"});
  EXPECT_EQ(ReadWholeFile(path), "old job\n");
  EXPECT_EQ(Text(), typed);
  EXPECT_FALSE(Click(pad.btn_update)) << "the next try writes it";
  EXPECT_EQ(ReadWholeFile(path), typed);
}

TEST_F(WendlepadTest, CancelledSaveRequesterWritesNothing) {
  Start({});
  QueueDialogAnswer("");
  EXPECT_TRUE(Click(pad.btn_update)) << "the editor stays open";
  EXPECT_EQ(pad.filename, "");
  EXPECT_TRUE(Asked("Notify").empty());
}

// A name chosen in the requester that cannot be written is reported and not kept:
// the next "Update and Exit" asks again, and the edit is still there to be saved
// under a name that works.
TEST_F(WendlepadTest, FailedSaveToAChosenNameAsksAgainNextTime) {
  if (folder.path().find('.') != std::string::npos) GTEST_SKIP() << "the temporary folder's path holds a dot";
  folder.MakeDir("taken.vxs");
  struct Case {
    const char* what;
    std::string typed;
  } cases[] = {
      {"a folder under the name with .vxs", folder / "taken"},
      {"a missing folder", folder / "missing/folder/job.vxs"},
      {"a name too long for the file system", folder / std::string(300, 'n')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearDialogLog();
    Start({});
    TypeText(pad.scripttext, "edited\n");
    ASSERT_TRUE(HandleEvents());
    QueueDialogAnswer(c.typed);

    EXPECT_TRUE(Click(pad.btn_update)) << "the editor stays open";
    ASSERT_EQ(Texts("Notify"), std::vector<std::string>{"Error not saved!"});
    EXPECT_TRUE(Asked("Notify")[0].serious);
    EXPECT_EQ(pad.filename, "");
    EXPECT_EQ(Text(), "edited\n");

    QueueDialogAnswer(folder / "saved.vxs");
    EXPECT_FALSE(Click(pad.btn_update)) << "the second try asks again and writes";
    EXPECT_EQ(Texts("RequestFile"), (std::vector<std::string>{"Select Filename", "Select Filename"}));
    EXPECT_EQ(Asked("Notify").size(), 1u);
    EXPECT_EQ(folder.Read("saved.vxs"), "edited\n");
    EXPECT_EQ(pad.filename, folder / "saved.vxs");
    std::remove((folder / "saved.vxs").c_str());
    FreeGadget(pad.window);
    pad = Wendlepad();
  }
  EXPECT_EQ(FileType(folder / "taken.vxs"), FILETYPE_DIR);
}

// The file named on the command line keeps its name when a save fails: the next try
// writes to it again without asking, as the hand-off from VX_creator needs.
TEST_F(WendlepadTest, FolderInPlaceOfTheFileIsNotSaved) {
  // Loaded, then replaced by a folder before the save.
  const std::string path = StartOn("job.vxs", "x\n");
  std::remove(path.c_str());
  folder.MakeDir("job.vxs");
  EXPECT_TRUE(Click(pad.btn_update));
  EXPECT_TRUE(Click(pad.btn_update));
  EXPECT_EQ(Texts("Notify"), (std::vector<std::string>{"Error not saved!", "Error not saved!"}));
  EXPECT_TRUE(Asked("RequestFile").empty());
  EXPECT_EQ(pad.filename, path);

  ASSERT_EQ(rmdir(path.c_str()), 0);
  EXPECT_FALSE(Click(pad.btn_update));
  EXPECT_EQ(ReadWholeFile(path), "x\n");
}

// Binary input: every byte value; the text comes back by the line rule (LF and NUL
// end a line, CR is dropped), every other byte unchanged.
TEST_F(WendlepadTest, BinaryFileLoadsAndSavesByTheLineRule) {
  std::string in;
  for (int round = 0; round < 3; ++round)
    for (int b = 0; b < 256; ++b) in += static_cast<char>(b);
  std::string expected;
  for (char c : in) {
    if (c == '\r') continue;
    expected += (c == '\0') ? '\n' : c;
  }
  expected += '\n';  // the last line ends without a break

  const std::string path = StartOn("binary.bin", in);
  EXPECT_EQ(Text(), expected);
  EXPECT_FALSE(Click(pad.btn_update));
  EXPECT_EQ(ReadWholeFile(path), expected);
}

TEST_F(WendlepadTest, FiveMegabyteLineLoadsAndSaves) {
  std::string line(5 * 1024 * 1024, 'x');
  line[0] = '#';
  const std::string path = StartOn("long.vxs", line);
  EXPECT_EQ(TextAreaLen(pad.scripttext), static_cast<int>(line.size()) + 1);
  EXPECT_EQ(ColourAt(0, static_cast<int>(line.size()) - 1), kBlue);
  EXPECT_FALSE(Click(pad.btn_update));
  EXPECT_EQ(ReadWholeFile(path), line + "\n");
}

}  // namespace
