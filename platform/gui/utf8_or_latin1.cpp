// Messages that name files show each name as the file system names it: UTF-8, in
// the bytes a requester returns. A name typed into a field is Latin-1, one byte per
// character, and almost never valid UTF-8 where it goes beyond ASCII; its bytes read
// as Latin-1, so it still shows as it was typed.
#include <string_view>

#include "platform/gui/internal.h"

namespace {

// The length of the valid UTF-8 sequence at the start of bytes, with the code point
// it encodes; 0 when none starts there: a stray continuation byte, a lead byte of no
// sequence, a sequence cut short, an overlong form, a surrogate or a code point past
// U+10FFFF.
size_t ValidUtf8Sequence(std::string_view bytes, char32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  const size_t length = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
  if (length == 0 || length > bytes.size()) return 0;
  code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  static constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallestOfLength[length]) return 0;  // overlong: a shorter form exists
  if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

QString ToQtUtf8OrLatin1(const std::string& s) {
  QString shown;
  shown.reserve(static_cast<qsizetype>(s.size()));
  for (size_t i = 0; i < s.size();) {
    char32_t code = 0;
    size_t length = ValidUtf8Sequence(std::string_view(s).substr(i), code);
    if (length == 0) {
      code = static_cast<unsigned char>(s[i]);
      length = 1;
    }
    shown += QChar::fromUcs4(code);
    i += length;
  }
  return shown;
}
