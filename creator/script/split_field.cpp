// Field splitting and the folder part of a path.
#include "creator/script/split_field.h"

std::string SplitField(const std::string& text, int n, const std::string& separator) {
  if (text.empty()) return "";
  if (n < 1) return "NULL";
  if (separator.empty()) return n == 1 ? text : "NULL";
  const char sep = separator[0];

  // One pass: walk to the start of field n, counting separators on the way.
  size_t begin = 0;
  for (int field = 1; field < n; ++field) {
    size_t at = text.find(sep, begin);
    if (at == std::string::npos) return "NULL";  // fewer than n fields
    begin = at + 1;
  }
  size_t end = text.find(sep, begin);
  // The empty last field after a trailing separator counts as missing.
  if (end == std::string::npos && begin == text.size()) return "NULL";
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

std::string ExtractFolder(const std::string& path) {
  size_t last = path.find_last_of("/\\");
  if (last != std::string::npos) return path.substr(0, last + 1);
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);  // a drive prefix
  return "";
}
