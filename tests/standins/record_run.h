// How a stand-in for an outside program records the run it was started for, and how
// a test reads that record back. The record, in a file beside the stand-in:
//   cwd=<current folder>
//   arg=<argument>      one line each, the program's own name (as started) first
// Header-only and free of project libraries, so that the stand-ins can use it.
#pragma once

#include <unistd.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

// The folder that holds the running program (and its instructions and record).
inline std::string OwnFolder() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/'));
}

inline void WriteRunRecord(const std::string& path, int argc, char** argv) {
  std::ofstream record(path, std::ios::binary | std::ios::trunc);
  char cwd[PATH_MAX];
  record << "cwd=" << (getcwd(cwd, sizeof cwd) ? cwd : "?") << "\n";
  for (int i = 0; i < argc; ++i) record << "arg=" << argv[i] << "\n";
}

struct RunRecord {
  bool ran = false;  // false when there is no record: the program did not run
  std::string cwd;
  std::vector<std::string> args;  // the program as started, then its arguments
};

inline RunRecord ReadRunRecord(const std::string& path) {
  RunRecord run;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    run.ran = true;
    if (line.rfind("cwd=", 0) == 0) run.cwd = line.substr(4);
    if (line.rfind("arg=", 0) == 0) run.args.push_back(line.substr(4));
  }
  return run;
}
