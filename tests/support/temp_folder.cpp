/*
 * Makes a uniquely named folder under the system temporary folder with mkdtemp and remembers the
 * current folder at that moment. The destructor goes back to that folder, adds owner permissions
 * to every entry and removes the whole tree, with every error caught in an error_code. Write,
 * Read, MakeDir and Exists resolve their names against the folder. MakeProgramFolder and
 * InstallStandIn lay out the files a test's program folder needs, and ReadWholeFile gives "" for a
 * file it cannot open.
 */
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "vx_test_XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern becomes the created path. A failure throws,
  // so no object ever holds an empty path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  // Taken at construction, so the destructor restores the folder from before any ChangeDir a test
  // makes into path_.
  previous_dir_ = fs::current_path().string();
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Leaving path_ first keeps later tests from running inside a removed folder.
  fs::current_path(previous_dir_, ec);
  // Tests may leave read-only entries behind; make everything writable first.
  for (auto it = fs::recursive_directory_iterator(path_, ec); it != fs::recursive_directory_iterator(); ++it)
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  // Every filesystem call here uses ec, so nothing throws out of the destructor.
  fs::remove_all(path_, ec);
}

void TempFolder::Write(const std::string& relative, const std::string& bytes) const {
  fs::path p = fs::path(path_) / relative;
  // Unlike the destructor, Write passes no error_code, so a failure to create the parents throws.
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::Read(const std::string& relative) const { return ReadWholeFile(*this / relative); }

void TempFolder::MakeDir(const std::string& relative) const { fs::create_directories(fs::path(path_) / relative); }

bool TempFolder::Exists(const std::string& relative) const { return fs::exists(fs::path(path_) / relative); }

void TempFolder::MakeProgramFolder(const std::string& version, const std::string& release) const {
  // Each line ends in CRLF; the defaults give "1.0\r\n2026.12\r\n".
  Write("renderer/version.dat", version + "\r\n" + release + "\r\n");
  std::error_code ec;
  fs::create_directories(fs::path(path_) / "gfx");
  // Copy errors land in ec and are ignored, so a picture missing from VX_APP_DIR leaves gfx/ short
  // without failing the test.
  for (const char* name : {"logo.png", "top.png", "front.png"})
    fs::copy_file(fs::path(VX_APP_DIR) / "gfx" / name, fs::path(path_) / "gfx" / name,
                  fs::copy_options::overwrite_existing, ec);
}

void TempFolder::InstallStandIn(const std::string& standin_name, const std::string& relative) const {
  fs::path target = fs::path(path_) / relative;
  fs::create_directories(target.parent_path());
  fs::copy_file(fs::path(VX_STANDIN_DIR) / standin_name, target, fs::copy_options::overwrite_existing);
  // The permissions are replaced, not added to: owner rwx, group r-x, nothing for others.
  fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file reads the same as an empty one.
  if (!in) return "";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
