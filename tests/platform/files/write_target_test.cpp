// Where a replacing write lands: links in shared folders followed by the system's
// rule, and a name that was free at the start never taken from a file that appeared
// under it meanwhile.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "tests/support/other_users.h"
#include "tests/support/replacing_write.h"
#include "tests/support/temp_folder.h"

namespace {

class WriteTarget : public BothWriterWays {};
INSTANTIATE_BOTH_WRITER_WAYS(WriteTarget);

// In a sticky folder that others may write, anyone can plant a link named like the
// file a user is about to save. Such a link is followed only when it belongs to the
// user or to the folder's owner; otherwise the save fails and writes or creates
// nothing, wherever the link points. Elsewhere every link is followed.
TEST_P(WriteTarget, LinksInSharedStickyFoldersAreFollowedByTheSystemsRule) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  constexpr uid_t kFolderOwner = 4000;
  struct Case {
    const char* what;
    mode_t folder_mode;
    uid_t link_owner;
    bool dangling;
    bool followed;
  } cases[] = {
      {"planted in a shared sticky folder", 01777, kNobody, false, false},
      {"planted, pointing nowhere yet", 01777, kNobody, true, false},
      {"the user's own", 01777, 0, false, true},
      {"the folder owner's", 01777, kFolderOwner, true, true},
      {"in a folder that is not sticky", 0777, kNobody, false, true},
      {"in a sticky folder others may not write", 01775, kNobody, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    dir.Write("home/notes.txt", "the user's notes");
    dir.MakeDir("shared");
    ASSERT_EQ(chown((dir / "shared").c_str(), kFolderOwner, kFolderOwner), 0);
    ASSERT_EQ(chmod((dir / "shared").c_str(), c.folder_mode), 0);
    const std::string link = dir / "shared/job.vxs";
    const std::string points_to = dir / (c.dangling ? "home/new.txt" : "home/notes.txt");
    ASSERT_EQ(symlink(points_to.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), c.link_owner, c.link_owner), 0);

    errno = 0;
    EXPECT_EQ(WriteWhole(link, "saved"), c.followed);
    if (!c.followed) {
      EXPECT_EQ(errno, EACCES);
    }
    EXPECT_EQ(dir.Read(c.dangling ? "home/new.txt" : "home/notes.txt"),
              c.followed ? "saved" : (c.dangling ? "" : "the user's notes"));
    EXPECT_EQ(dir.Exists("home/new.txt"), c.dangling && c.followed);
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
    EXPECT_EQ(SortedEntries(dir / "shared"), (std::vector<std::string>{".", "..", "job.vxs"}));
  }
}

// A link to a folder, planted on the way to the file, is judged as one at the end
// is: alice saving "pub/work/notes.vxs", where another user made "pub/work" lead to
// her home folder, neither writes her own file nor creates one in that folder.
TEST_P(WriteTarget, FolderLinksOnThePathAreJudgedAsTheLastPartIs) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  constexpr uid_t kAlice = 4000;
  struct Case {
    const char* what;
    mode_t folder_mode;
    uid_t link_owner;
    bool followed;
  } cases[] = {
      {"planted in a shared sticky folder", 01777, kNobody, false},
      {"alice's own", 01777, kAlice, true},
      {"in a folder that is not sticky", 0777, kNobody, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    dir.Write("alice/notes.vxs", "her notes");
    ASSERT_EQ(chown((dir / "alice").c_str(), kAlice, kAlice), 0);
    ASSERT_EQ(chown((dir / "alice/notes.vxs").c_str(), kAlice, kAlice), 0);
    dir.MakeDir("pub");
    ASSERT_EQ(chmod((dir / "pub").c_str(), c.folder_mode), 0);
    ASSERT_EQ(symlink((dir / "alice").c_str(), (dir / "pub/work").c_str()), 0);
    ASSERT_EQ(lchown((dir / "pub/work").c_str(), c.link_owner, c.link_owner), 0);

    for (const char* name : {"notes.vxs", "new.vxs"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(RunAsUser(kAlice, kAlice, {}, [&] {
                  const bool saved = WriteWhole(dir / "pub/work/" + name, "saved");
                  return c.followed ? saved : !saved && errno == EACCES;
                }),
                1);
    }
    EXPECT_EQ(dir.Read("alice/notes.vxs"), c.followed ? "saved" : "her notes");
    EXPECT_EQ(dir.Exists("alice/new.vxs"), c.followed);
  }
}

// A save to a name where no file stood asked no question, so it must not replace a
// file that appears under that name while it runs: the save fails as any failed save
// does, and the file that appeared stays as it is.
TEST_P(WriteTarget, FileThatAppearsDuringTheSaveIsNotReplaced) {
  TempFolder dir;
  StreamPtr s = WriteFile(dir / "job.vxs");
  ASSERT_TRUE(s);
  WriteString(*s, "the save");
  dir.Write("job.vxs", "appeared meanwhile");
  errno = 0;
  EXPECT_FALSE(CloseFile(s));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(dir.Read("job.vxs"), "appeared meanwhile");
  EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "job.vxs"}));

  // Where a file stood at the start, the save is of that file: one that took its
  // name meanwhile (another program's save) is not replaced either.
  dir.Write("page.png", "old");
  s = WriteFile(dir / "page.png");
  ASSERT_TRUE(s);
  WriteString(*s, "new");
  ASSERT_EQ(unlink((dir / "page.png").c_str()), 0);
  dir.Write("page.png", "rewritten meanwhile");
  errno = 0;
  EXPECT_FALSE(CloseFile(s));
  EXPECT_EQ(errno, ESTALE);
  EXPECT_EQ(dir.Read("page.png"), "rewritten meanwhile");
  EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "job.vxs", "page.png"}));

  // Nor does it bring back a file removed meanwhile.
  s = WriteFile(dir / "page.png");
  ASSERT_TRUE(s);
  WriteString(*s, "new");
  ASSERT_EQ(unlink((dir / "page.png").c_str()), 0);
  errno = 0;
  EXPECT_FALSE(CloseFile(s));
  EXPECT_EQ(errno, ESTALE);
  EXPECT_EQ(SortedEntries(dir.path()), (std::vector<std::string>{".", "..", "job.vxs"}));
}

}  // namespace
