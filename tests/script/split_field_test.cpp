// Field splitting and the folder part of a path.
#include <gtest/gtest.h>

#include "creator/script/split_field.h"

namespace {

// The n-th field of text cut at separator, counted from 1, and the field expected.
struct SplitCase {
  std::string text;
  std::string separator;
  int n;
  std::string expected;
};

// A field past the last separator reads "NULL", while an empty field that exists reads ""; the
// empty text gives "" for any n, and a trailing separator adds no empty last field, so "5," has no
// field 2 but "a,," has an empty field 2.
TEST(SplitField, PicksFieldsAndReportsMissingOnesAsNull) {
  const SplitCase cases[] = {
      {"", ",", 1, ""},
      {"", ",", 4, ""},
      {"AUTO", ",", 1, "AUTO"},
      {"AUTO", ",", 2, "NULL"},
      {"255,255,255", ",", 3, "255"},
      {"255,255,255", ",", 4, "NULL"},
      {"0,,45", ",", 2, ""},
      {"0,,45", ",", 3, "45"},
      {",5", ",", 1, ""},
      {"5,", ",", 1, "5"},
      {"5,", ",", 2, "NULL"},
      {"FooterText=", "=", 2, "NULL"},
      {"Outline=1    ", "=", 2, "1    "},
      {"FooterText=a=b", "=", 2, "a"},
      {"SaveMask=0    #Only effects bmp mode", "#", 1, "SaveMask=0    "},
      {"#not needed for render!", "#", 1, ""},
      // beyond the table: blanks kept, a lone separator, the empty middle of three
      {" a , b ", ",", 2, " b "},
      {",", ",", 1, ""},
      {",", ",", 2, "NULL"},
      {"a,,", ",", 2, ""},
      {"a,,", ",", 3, "NULL"},
  };
  for (const SplitCase& c : cases)
    EXPECT_EQ(SplitField(c.text, c.n, c.separator), c.expected)
        << "text '" << c.text << "' separator '" << c.separator << "' n " << c.n;
}

// A long text with 100000 fields, each followed by a comma: the trailing comma still adds no field
// 100001.
TEST(SplitField, LongTextWithManyFields) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += std::to_string(i) + ",";
  EXPECT_EQ(SplitField(text, 1, ","), "0");
  EXPECT_EQ(SplitField(text, 100000, ","), "99999");
  EXPECT_EQ(SplitField(text, 100001, ","), "NULL");
}

// '/', '\\' and ':' all count as separators, mixed in one path, and the folder runs up to and
// includes whichever comes last; with none the folder is empty.
TEST(ExtractFolder, KeepsEverythingUpToTheLastSeparator) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\jobs\\walk.vxs", "C:\\jobs\\"},
      {"C:/jobs/walk.vxs", "C:/jobs/"},
      {"C:\\jobs/meshes\\walk.x", "C:\\jobs/meshes\\"},
      {"/renderer/render.tmp", "/renderer/"},
      {"C:/jobs/", "C:/jobs/"},
      {"render.tmp", ""},
      {"", ""},
      {"C:walk.vxs", "C:"},
      {"/", "/"},
      {"a:b/c", "a:b/"},
  };
  for (const auto& [path, folder] : cases) EXPECT_EQ(ExtractFolder(path), folder) << "path '" << path << "'";
}

}  // namespace
