// How a message shows its bytes: each valid UTF-8 sequence as its character, every
// other byte as its Latin-1 character.
#include <gtest/gtest.h>

#include <string>

#include "platform/gui/internal.h"

namespace {

// Each case expects a broken sequence to show each of its bytes as Latin-1, with decoding starting
// again at the next byte: "\xE6\xC3\xA9" gives U+00E6, then the valid pair gives U+00E9.
TEST(Utf8OrLatin1, ShowsValidSequencesAsCharactersAndEveryOtherByteAsLatin1) {
  using namespace std::string_literals;
  struct Case {
    // Printed with a failing case to tell the cases apart.
    const char* what;
    // A std::string rather than a pointer, so the NUL case built with the "s" literal keeps its
    // zero byte and the byte after it.
    std::string bytes;
    // Latin-1 byte 0xE9 is expected here as the two bytes C3 A9.
    std::string shown;  // UTF-8
  } cases[] = {
      {"ASCII", "Error - could not save /a/b.vxs", "Error - could not save /a/b.vxs"},
      {"two, three and four bytes", "nw\xC3\xBC\xE6\x97\xA5/\xF0\x9F\x98\x80", "nw\u00FC\u65E5/\U0001F600"},
      {"Latin-1 typed into a field", "caf\xE9/\xFF\xD7", "caf\u00E9/\u00FF\u00D7"},
      {"both in one text", "/\xE6\x97\xA5/caf\xE9.png", "/\u65E5/caf\u00E9.png"},
      {"smallest and largest of each length", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       "\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
      {"next to the surrogates", "\xED\x9F\xBF\xEE\x80\x80", "\uD7FF\uE000"},
      {"stray continuation bytes", "\x80\xBF", "\u0080\u00BF"},
      {"overlong forms", "\xC0\xAF\xC1\xBF\xE0\x9F\xBF\xF0\x8F\xBF\xBF",
       "\u00C0\u00AF\u00C1\u00BF\u00E0\u009F\u00BF\u00F0\u008F\u00BF\u00BF"},
      {"a surrogate", "\xED\xA0\x80", "\u00ED\u00A0\u0080"},
      {"past U+10FFFF", "\xF4\x90\x80\x80\xF5\x80\x80\x80", "\u00F4\u0090\u0080\u0080\u00F5\u0080\u0080\u0080"},
      {"lead bytes of no sequence", "\xF8\x88\x80\x80\x80\xFE", "\u00F8\u0088\u0080\u0080\u0080\u00FE"},
      {"cut short by the end", "ab\xE6\x97", "ab\u00E6\u0097"},
      {"cut short by another byte", "\xE6\x97/\xF0\x9F\x98x", "\u00E6\u0097/\u00F0\u009F\u0098x"},
      {"a sequence right after a broken one", "\xE6\xC3\xA9", "\u00E6\u00E9"},
      {"NUL", "a\0b"s, "a\0b"s},
  };
  // toStdString gives UTF-8, so the result is compared byte for byte with shown.
  for (const Case& c : cases) EXPECT_EQ(ToQtUtf8OrLatin1(c.bytes).toStdString(), c.shown) << c.what;
}

}  // namespace
