/*
 * Helpers read folder trees into maps of relative name to contents for comparison, and build
 * output folders whose target entry cannot be replaced. They also make test pixel colours and mask
 * reds that are the same on every run.
 */
#include "tests/output/output_fixture.h"

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

// Folders map to "<dir>". An unreadable or missing dir gives an empty map, because the error code
// leaves the iterator at its end.
std::map<std::string, std::string> OutputTest::Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it) {
    std::string name = fs::relative(it->path(), dir).string();
    files[name] = it->is_directory() ? "<dir>" : ReadWholeFile(it->path().string());
  }
  return files;
}

std::string OutputTest::MakeBlockedDestination(Blocked how, const std::string& name) const {
  const std::string dir = how == Blocked::ByFolder ? "out_blocked_by_folder" : "out_blocked_by_file";
  const std::string out = MakeDestination(dir);
  if (how == Blocked::ByFolder) {
    folder.MakeDir(dir + "/" + name);
  } else {
    folder.Write(dir + "/" + name, "old file");
    chmod((out + "/" + name).c_str(), 0444);
  }
  return out;
}

// The "@" and modification time added to each entry make a file rewritten with the same bytes
// compare unequal.
std::map<std::string, std::string> OutputTest::StateOf(const std::string& dir) {
  std::map<std::string, std::string> state = Snapshot(dir);
  for (auto& [name, content] : state) {
    std::error_code ec;
    content += "@" + std::to_string(fs::last_write_time(fs::path(dir) / name, ec).time_since_epoch().count());
  }
  return state;
}

// Each channel is kept to 0..255. For example, (2,1) gives r = 84, g = 67 and b = 31.
uint32_t TestColour(int x, int y) {
  uint32_t r = static_cast<uint32_t>(x * 40 + y * 3 + 1) & 0xFF;
  uint32_t g = static_cast<uint32_t>(y * 60 + 7) & 0xFF;
  uint32_t b = static_cast<uint32_t>(x * y * 13 + 5) & 0xFF;
  return (r << 16) | (g << 8) | b;
}

// Reds cycle 0, 100, 255 along the diagonals. For example, (1,1) gives 255.
int TestMaskRed(int x, int y) {
  static const int kReds[] = {0, 100, 255};
  return kReds[(x + y) % 3];
}
