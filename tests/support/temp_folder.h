// A temporary program folder for one test: created empty (or with the renderer
// folder and a version file), removed with everything in it at the end. The current
// folder is restored too.
#pragma once

#include <string>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  // Writes bytes to a file under the folder, creating its parent folders.
  void Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;  // "" when missing
  void MakeDir(const std::string& relative) const;      // with parents
  bool Exists(const std::string& relative) const;

  // A program folder as the build leaves it: renderer/version.dat (two lines) and the
  // pictures of gfx/ copied from the built program folder.
  void MakeProgramFolder(const std::string& version = "1.0", const std::string& release = "2026.12") const;
  // Copies a stand-in program (built for the tests) to relative, executable.
  void InstallStandIn(const std::string& standin_name, const std::string& relative) const;

 private:
  std::string path_;
  std::string previous_dir_;
};

// Reads a whole file; "" when missing.
std::string ReadWholeFile(const std::string& path);
