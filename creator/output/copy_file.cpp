// Copying one file through a buffer of a given size.
#include <algorithm>
#include <vector>

#include "creator/output/bmp_export.h"
#include "platform/platform.h"

int CopyFileBuffered(const std::string& source_path, const std::string& target_path, int overwrite,
                     int block_size) {
  if (FileType(source_path) != FILETYPE_FILE) return 0;
  if (FileType(target_path) == FILETYPE_FILE && !overwrite) return 0;
  // A copy onto itself would be pointless at best.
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
  // A copy cut short (a full disk) never takes the target's place: an earlier copy
  // there stays whole, and the result says the copy was not made.
  if (!ok) return 0;
  return CloseFile(out) ? 1 : 0;
}
