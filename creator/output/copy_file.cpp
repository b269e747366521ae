// Copying one file through a buffer of a given size.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "creator/output/bmp_export.h"
#include "platform/platform.h"

namespace {

// Both paths name the same file (the same path, or a link to it): opening the
// target for writing would empty the source before a byte was read.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

int CopyFileBuffered(const std::string& source_path, const std::string& target_path, int overwrite,
                     int block_size) {
  if (FileType(source_path) != FILETYPE_FILE) return 0;
  if (FileType(target_path) == FILETYPE_FILE && !overwrite) return 0;
  if (SameFile(source_path, target_path)) return 0;
  StreamPtr in = ReadFile(source_path);
  if (!in) return 0;
  StreamPtr out = WriteFile(target_path);  // a folder or a read-only file is refused here
  if (!out) return 0;

  std::vector<char> block(static_cast<size_t>(std::max(block_size, 1)));
  bool ok = true;
  while (ok && !Eof(*in)) {
    size_t got = ReadBytes(*in, block.data(), block.size());
    ok = WriteBytes(*out, block.data(), got) == got;
  }
  ok = ok && !StreamFailed(*in);
  CloseFile(in);
  if (!CloseFile(out)) ok = false;
  // A copy cut short (a full disk) is not left to pass for the page: without it the
  // export's check reports the problem.
  if (!ok) {
    DeleteFile(target_path);
    return 0;
  }
  return 1;
}
