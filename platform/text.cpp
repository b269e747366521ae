// The program's text rules: ASCII-only case changes, trimming of control codes
// and blanks, 1-based search, one-line texts, and the number rule with "%" binary
// and "$" hex.
#include <cstdint>

#include "platform/text.h"

// Bytes from 128 on stay as they are, so 8-bit texts pass through unchanged.
std::string Lower(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

std::string Upper(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

namespace {

// Codes 0 to 32; bytes from 128 on are characters like any other.
bool IsBlank(char c) { return static_cast<unsigned char>(c) < 33; }

// 99 is never below any base ToInt uses (2, 10 or 16), so any other character ends its digit loop;
// a to f also stop a decimal number, so "12a" reads as 12.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

}  // namespace

std::string Trim(const std::string& s) {
  size_t begin = 0, end = s.size();
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && IsBlank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

// A start below 1 counts as 1, and one more than one past the end gives 0. An empty sub is found
// at the start itself: Instr("abc", "", 2) gives 2.
int Instr(const std::string& s, const std::string& sub, int start) {
  size_t from = start > 1 ? static_cast<size_t>(start - 1) : 0;
  if (from > s.size()) return 0;
  size_t at = s.find(sub, from);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::string Replace(const std::string& s, const std::string& from, const std::string& to) {
  // An empty from would match at every position without moving on.
  if (from.empty()) return s;
  std::string r;
  size_t pos = 0;
  // Matches do not overlap, since the search goes on after each one: "aa" replaced by "b" in "aaa"
  // gives "ba".
  for (size_t at; (at = s.find(from, pos)) != std::string::npos; pos = at + from.size()) {
    r.append(s, pos, at - pos);
    r += to;
  }
  r.append(s, pos, std::string::npos);
  return r;
}

std::string OneLine(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;  // the LF stands for both
    r += (c == '\r' || c == '\n' || c == '\0') ? ' ' : c;
  }
  return r;
}

std::string NulsAsBlanks(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c == '\0') c = ' ';
  return r;
}

int32_t ToInt(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  bool negative = false;
  // Only one sign, and only before the "%" or "$": "$-1" gives 0.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  uint32_t base = 10;
  if (i < s.size() && s[i] == '%') {
    base = 2;
    ++i;
  } else if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  }
  uint32_t value = 0;  // unsigned, so overflow wraps in 32 bits
  for (; i < s.size(); ++i) {
    int digit = DigitValue(s[i]);
    if (digit >= static_cast<int>(base)) break;
    value = value * base + static_cast<uint32_t>(digit);
  }
  // Negating in unsigned arithmetic takes "-2147483648" to the lowest int32 without signed
  // overflow, and "$FFFFFFFF" wraps to -1.
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}
