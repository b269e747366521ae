// The page files a render leaves: counted and deleted by the lower-case ".bmp" rule.
#include <gtest/gtest.h>

#include "creator/output/renderer_handoff.h"
#include "tests/support/temp_folder.h"

namespace {

void FillPageFolder(const TempFolder& t) {
  for (const char* name : {"page1.bmp", "page1_TMSK.bmp", "PAGE2.BMP", "notes.bmp.txt", "page3.png", "bmp", "readme.txt"})
    t.Write(std::string("pages/") + name, "x");
  t.MakeDir("pages/old.bmp");
  t.Write("pages/old.bmp/inner.bmp", "x");  // not an entry of the folder itself
}

TEST(PageFiles, CountsEveryEntryWhoseLowerCaseNameHoldsBmp) {
  TempFolder t;
  FillPageFolder(t);
  // page1.bmp, page1_TMSK.bmp, PAGE2.BMP, notes.bmp.txt and the folder old.bmp.
  EXPECT_EQ(CountBmpFiles(t / "pages"), 5);
}

TEST(PageFiles, DeleteRemovesPageFilesAndLeavesTheRest) {
  TempFolder t;
  FillPageFolder(t);
  DeleteBmpFiles(t / "pages");
  for (const char* gone : {"page1.bmp", "page1_TMSK.bmp", "PAGE2.BMP", "notes.bmp.txt"})
    EXPECT_FALSE(t.Exists(std::string("pages/") + gone)) << gone;
  for (const char* kept : {"page3.png", "bmp", "readme.txt", "old.bmp/inner.bmp"})
    EXPECT_TRUE(t.Exists(std::string("pages/") + kept)) << kept;
  EXPECT_EQ(CountBmpFiles(t / "pages"), 1);  // the folder old.bmp stays
}

TEST(PageFiles, MissingFolderCountsNothingAndDeletesNothing) {
  TempFolder t;
  t.Write("sibling.bmp", "x");
  EXPECT_EQ(CountBmpFiles(t / "missing"), 0);
  DeleteBmpFiles(t / "missing");
  EXPECT_TRUE(t.Exists("sibling.bmp"));
}

}  // namespace
