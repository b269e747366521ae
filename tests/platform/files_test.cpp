// Streams (line rule, both-mode opens, failures) and folder operations.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/platform.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace {

// Sorting makes the order ListDir returns irrelevant, so a folder can be compared with a literal
// list. The expected lists show that ListDir also returns "." and "..".
std::vector<std::string> SortedEntries(const std::string& folder) {
  std::vector<std::string> names = ListDir(folder);
  std::sort(names.begin(), names.end());
  return names;
}

// Reads a file the way the program's readers do: at least one line, until Eof.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  StreamPtr s = ReadFile(path);
  // A failed open gives one marker line instead of an empty list, so it shows up plainly in a
  // failed comparison.
  if (!s) return {"<not opened>"};
  // The line is read before Eof is checked, so an empty file yields one empty line, as the first
  // LineRule case expects.
  do lines.push_back(ReadLine(*s));
  while (!Eof(*s));
  CloseFile(s);
  return lines;
}

// LF and CRLF end a line, and a NUL ends one too: "ab\0cd" gives two lines. A lone CR is dropped,
// so "a\rb\r\rc\n" gives "abc". A final terminator adds no empty line, but "\n\n" gives two empty
// lines. Bytes above 0x7f pass through unchanged.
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
    // PrintToString escapes the NULs and high bytes, so a failure message shows which case failed.
    EXPECT_EQ(ReadLines(dir / "f.txt"), c.lines) << "bytes: " << testing::PrintToString(c.bytes);
  }
}

TEST(Files, LongLinesAcrossBuffersAndSpeed) {
  TempFolder dir;
  // One line far longer than any read buffer, with CRs spread through it.
  std::string huge;
  // Every thousandth character is a CR, 300 in all, so the expected first line keeps 299700
  // letters.
  for (int i = 0; i < 300000; ++i) huge += (i % 1000 == 999) ? '\r' : static_cast<char>('a' + i % 26);
  std::string expected_huge;
  for (char c : huge)
    if (c != '\r') expected_huge += c;
  // Then about 10 MB of ordinary script lines.
  std::string body = huge + "\r\n";
  const std::string line = "Mesh=C:/some/folder/with a blank/model_0001.x,0,0,0\r\n";
  // The line is 53 bytes long, so count is 10485760 / 53 = 197844.
  const int count = 10 * 1024 * 1024 / static_cast<int>(line.size());
  for (int i = 0; i < count; ++i) body += line;
  dir.Write("big.vxs", body);

  auto start = std::chrono::steady_clock::now();
  std::vector<std::string> lines = ReadLines(dir / "big.vxs");
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // The file holds count lines plus the long first one. Its final CRLF adds no empty line.
  ASSERT_EQ(lines.size(), static_cast<size_t>(count) + 1);
  EXPECT_EQ(lines[0], expected_huge);
  // substr drops the two bytes of the CRLF.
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
  // WriteLine ends with CRLF, WriteString keeps its LF as given, and WriteBytes writes the NUL.
  // That makes 7 + 3 + 2 = 12 bytes.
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
  // /dev/null exists, so this checks that WriteFile refuses a device rather than replacing it. The
  // stat that follows confirms it is still a character device.
  EXPECT_FALSE(WriteFile("/dev/null"));
  struct stat null_device;
  ASSERT_EQ(stat("/dev/null", &null_device), 0);
  EXPECT_TRUE(S_ISCHR(null_device.st_mode));
  // None of the refused writes left anything behind in the folder.
  EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "folder", "out.txt"}));
}

// A file that is replaced is either the old one, whole, or the new one: a write cut
// short (a full disk) and a stream dropped unclosed leave the old file, and nothing
// beside it.
TEST(Files, WriteFileReplacesWholeOrNotAtAll) {
  TempFolder dir;
  const std::string old_text = "?VXS\r\n[OUTPUT]\r\nFooterText=old\r\n[/OUTPUT]\r\n--END--\r\n";
  const std::string new_text = "?VXS\r\nFooterText=" + std::string(100000, 'n') + "\r\n--END--\r\n";
  dir.Write("job.vxs", old_text);
  {
    StreamPtr s = WriteFile(dir / "job.vxs");
    ASSERT_TRUE(s);
    // The limit is made after the open, so it meets the 100000-byte write. CloseFile must report
    // that failure.
    FileSizeLimit full_disk(8192);
    WriteString(*s, new_text);
    EXPECT_FALSE(CloseFile(s));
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
  // The new text reaches job.vxs only at the close, not while it is written.
  EXPECT_EQ(dir.Read("job.vxs"), old_text) << "replaced before the close";
  EXPECT_TRUE(CloseFile(s));
  EXPECT_EQ(dir.Read("job.vxs"), new_text);
  // After three saves, two of them failed, no temporary file is left beside job.vxs.
  EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "job.vxs"}));
}

TEST(Files, WriteFileKeepsLinksAndPermissionBits) {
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
  // The save went through the link into its target, which keeps its 0640 mode. The dangling link
  // gets its target created, and both links stay links.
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
  // The same file still opens for reading alone.
  EXPECT_TRUE(OpenFile(dir / "locked.vxs", true, false));

  StreamPtr s = OpenFile(dir / "script.vxs", true, true);
  ASSERT_TRUE(s);
  EXPECT_EQ(ReadLine(*s), "hello");
  EXPECT_FALSE(Eof(*s));
  EXPECT_TRUE(CloseFile(s));
  // A read and a close with no write leave the file byte for byte as it was.
  EXPECT_EQ(dir.Read("script.vxs"), "hello\nworld\n");

  // A write after a read lands where the reader stands, not after its read-ahead.
  s = OpenFile(dir / "script.vxs", true, true);
  ASSERT_TRUE(s);
  EXPECT_EQ(ReadLine(*s), "hello");
  // ReadLine consumed "hello\n", so "W" overwrites the "w" at offset 6, and the next read starts
  // one byte later.
  WriteString(*s, "W");
  EXPECT_EQ(ReadLine(*s), "orld");
  EXPECT_TRUE(Eof(*s));
  EXPECT_TRUE(CloseFile(s));
  EXPECT_EQ(dir.Read("script.vxs"), "hello\nWorld\n");
}

TEST(Files, BlockCopyUntilEof) {
  TempFolder dir;
  std::string bytes;
  // Since 7 is odd, i * 7 runs through all 256 byte values, NUL included.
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
  // A second create of an existing folder fails.
  EXPECT_FALSE(CreateDir(dir / "sub"));
  EXPECT_FALSE(CreateDir(dir / "no/such"));  // not recursive

  EXPECT_EQ(FileType(dir / "a.bmp"), FILETYPE_FILE);
  EXPECT_EQ(FileType(dir / "sub"), FILETYPE_DIR);
  EXPECT_EQ(FileType(dir / "none"), FILETYPE_NONE);
  EXPECT_EQ(FileType(""), FILETYPE_NONE);

  EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "a.bmp", "sub"}));
  // A missing path and a plain file both list as nothing.
  EXPECT_TRUE(ListDir(dir / "none").empty());
  EXPECT_TRUE(ListDir(dir / "a.bmp").empty());

  ASSERT_EQ(symlink("sub", (dir / "link").c_str()), 0);
  // The link and the trailing "/./" resolve to the same folder. A missing path is not the same
  // file even as itself.
  EXPECT_TRUE(SameFile(dir / "sub", dir.path() + "/link/./"));
  EXPECT_FALSE(SameFile(dir / "sub", dir.path()));
  EXPECT_FALSE(SameFile(dir / "none", dir / "none"));
  ASSERT_EQ(unlink((dir / "link").c_str()), 0);

  // DeleteFile refuses a folder and leaves it in place.
  EXPECT_FALSE(DeleteFile(dir / "sub"));
  EXPECT_EQ(FileType(dir / "sub"), FILETYPE_DIR);
  EXPECT_FALSE(DeleteFile(dir / "none"));
  EXPECT_TRUE(DeleteFile(dir / "a.bmp"));
  EXPECT_EQ(FileType(dir / "a.bmp"), FILETYPE_NONE);
}

TEST(Files, CurrentAndProgramFolders) {
  TempFolder dir;
  // CurrentDir is compared with the resolved path, so any links in the temporary folder's path
  // must be resolved first.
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
  // A failed change leaves the current folder where it was.
  EXPECT_EQ(CurrentDir(), real_path + "/renderer");
  ASSERT_TRUE(ChangeDir("/"));
  EXPECT_EQ(CurrentDir(), "/");

  std::string app = AppDir();
  ASSERT_FALSE(app.empty());
  EXPECT_NE(app.back(), '/');
  // program_invocation_short_name is glibc's name for the running program. The file it names must
  // lie in AppDir, so AppDir is the executable's folder, without a trailing slash.
  EXPECT_EQ(FileType(app + "/" + program_invocation_short_name), FILETYPE_FILE);
}

}  // namespace
