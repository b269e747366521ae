// The text rules the program's readers and writers rely on.
#include <gtest/gtest.h>

#include "platform/text.h"

namespace {

// Leading blanks and tabs are skipped and one sign may come first. "$" starts hex digits and "%"
// starts binary digits. Reading stops at the first byte that is not a digit of that base, and no
// digits give 0. For example, "%102" gives 2 because reading stops at the '2' after "10", and
// "0x10" gives 0 because only the leading "0" is read.
TEST(Text, ToInt) {
  struct Case {
    std::string text;
    int32_t value;
  } cases[] = {
      {"  -12abc", -12}, {"%101", 5},   {"$ff", 255},        {"$FF", 255},      {"-$10", -16},
      {"5.5", 5},        {"abc", 0},    {"", 0},             {"+7", 7},         {"4294967297", 1},
      {" 64", 64},       {"\t9", 9},    {"%102", 2},         {"$", 0},          {"- 5", 0},
      {"2147483648", INT32_MIN},        {"-%11", -3},        {"$fffffffF", -1}, {"0x10", 0},
      {"007", 7},        {"12 34", 12}, {"\xa0" "5", 0},
  };
  // The input is printed in quotes on failure so that empty or blank-led cases can be told apart.
  for (const Case& c : cases) EXPECT_EQ(ToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(Text, TrimAndCase) {
  // Blanks, tabs, line ends and control bytes such as \x01 are cut from both ends, while the inner
  // blank of "x y" stays.
  EXPECT_EQ(Trim(" \t\r\n x y \x01\x20"), "x y");
  EXPECT_EQ(Trim("\xa0x\xff"), "\xa0x\xff");  // bytes from 128 on are kept
  EXPECT_EQ(Trim("   "), "");
  // Lower and Upper change only the letters A to Z and a to z. The ASCII neighbours '@', '[', '`'
  // and '{' and the high bytes pass through as they are.
  EXPECT_EQ(Lower("AbZ@[`{\xc4"), "abz@[`{\xc4");
  EXPECT_EQ(Upper("aBz@[`{\xe4"), "ABZ@[`{\xe4");
}

// Instr gives a 1-based position, with 0 for no match. The optional third argument is a 1-based
// start: in "a.b.c", starting at 3 finds the dot at 4, and starting at 5 finds none.
TEST(Text, InstrAndReplace) {
  EXPECT_EQ(Instr("page1_TMSK.bmp", ".bmp"), 11);
  EXPECT_EQ(Instr("page1_TMSK.bmp", "_tmsk"), 0);  // case counts
  EXPECT_EQ(Instr("a.b.c", ".", 3), 4);
  EXPECT_EQ(Instr("a.b.c", ".", 5), 0);
  // A start past the end of the text gives 0 rather than failing.
  EXPECT_EQ(Instr("abc", "x", 99), 0);
  EXPECT_EQ(Instr("#x", "#"), 1);

  EXPECT_EQ(Replace("a\\b\\c", "\\", "/"), "a/b/c");
  EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");  // left to right, no overlap
  EXPECT_EQ(Replace("xax", "a", "aa"), "xaax");  // no rescan of what was put in
  // An empty search text leaves the input as it is instead of matching everywhere.
  EXPECT_EQ(Replace("abc", "", "z"), "abc");
}

TEST(Text, OneLine) {
  using namespace std::string_literals;
  // Each line break becomes exactly one blank.
  EXPECT_EQ(OneLine("p\r\nFormat=BMP"), "p Format=BMP") << "CR LF is one break";
  // The s suffix keeps the embedded NUL inside the std::string; a plain literal would end at it.
  EXPECT_EQ(OneLine("a\rb\nc\0d"s), "a b c d");
  // The six bytes form five breaks because the CR LF pair in the middle counts once, giving five
  // blanks.
  EXPECT_EQ(OneLine("\n\r\r\n\n\r"), "     ") << "LF, CR, CR LF, LF, CR";
  EXPECT_EQ(OneLine(" \t\xe9\x85\x0b\x0c"), " \t\xe9\x85\x0b\x0c") << "only CR, LF and NUL end a line";
}

TEST(Text, NulsAsBlanks) {
  using namespace std::string_literals;
  // Only NUL bytes change, one blank each, and CR and LF stay where they are, unlike in OneLine.
  EXPECT_EQ(NulsAsBlanks("\0a\0\0b\r\n\0\nc\0"s), " a  b\r\n \nc ") << "line breaks stay";
  EXPECT_EQ(NulsAsBlanks(" \t\xe9\x01"), " \t\xe9\x01");
}

}  // namespace
