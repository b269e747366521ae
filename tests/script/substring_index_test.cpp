// The growing text index of the reader's texture-filter test, against a plain search.
#include <gtest/gtest.h>

#include <random>

#include "creator/script/substring_index.h"

namespace {

TEST(SubstringIndex, AnswersLikeAPlainSearch) {
  // A fixed seed makes a failing round repeat the same texts and questions.
  std::mt19937 random(20261214);
  for (int round = 0; round < 40; ++round) {
    SubstringIndex index;
    std::string text;
    const int alphabet = 2 + round % 4;  // few letters: many repeats, many clones
    // Pieces of 0 to 11 letters are added one at a time and the index is checked after each, so it
    // is tested while it grows.
    for (int piece = 0; piece < 30; ++piece) {
      std::string add(random() % 12, 'a');
      for (char& c : add) c = static_cast<char>('a' + random() % alphabet);
      AddToIndex(index, add);
      text += add;
      for (int q = 0; q < 30; ++q) {
        std::string question(random() % 8, 'a');
        // Questions of 0 to 7 letters may use one letter beyond the text's alphabet, so some are
        // surely absent.
        for (char& c : question) c = static_cast<char>('a' + random() % (alphabet + 1));
        ASSERT_EQ(IndexContains(index, question), text.find(question) != std::string::npos)
            << "text '" << text << "' question '" << question << "'";
      }
    }
  }
}

// The empty question is found even in an empty index; after all 256 byte values are added,
// "\xfe\xff" is found but the reversed pair is not; after ClearIndex only the empty question is
// found again.
TEST(SubstringIndex, EveryByteAndTheEmptyText) {
  SubstringIndex index;
  EXPECT_TRUE(IndexContains(index, ""));
  EXPECT_FALSE(IndexContains(index, "a"));
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  AddToIndex(index, all);
  EXPECT_TRUE(IndexContains(index, all));
  EXPECT_TRUE(IndexContains(index, std::string("\xfe\xff", 2)));
  EXPECT_FALSE(IndexContains(index, std::string("\xff\xfe", 2)));
  ClearIndex(index);
  EXPECT_FALSE(IndexContains(index, "a"));
  EXPECT_TRUE(IndexContains(index, ""));
}

}  // namespace
