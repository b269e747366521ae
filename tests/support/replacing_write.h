// What the tests of the replacing writer share. It works two ways: an unnamed new
// file, named only when it is complete, and, on file systems without unnamed files,
// a hidden named one from the start. What a caller sees must not depend on the way,
// so its tests run both ways: TEST_P on a fixture derived from BothWriterWays,
// instantiated with WriterWays().
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/testing.h"

class BothWriterWays : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { AllowUnnamedTempFiles(GetParam()); }
  void TearDown() override { AllowUnnamedTempFiles(true); }
};

#define INSTANTIATE_BOTH_WRITER_WAYS(fixture)                                             \
  INSTANTIATE_TEST_SUITE_P(Files, fixture, testing::Values(true, false),                  \
                           [](const testing::TestParamInfo<bool>& info) {                 \
                             return std::string(info.param ? "Unnamed" : "Named");        \
                           })

// Whether the folder's file system offers unnamed files (O_TMPFILE).
inline bool UnnamedFilesIn(const std::string& folder) {
  const int probe = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) return false;
  close(probe);
  return true;
}

inline std::vector<std::string> SortedEntries(const std::string& folder) {
  std::vector<std::string> names = ListDir(folder);
  std::sort(names.begin(), names.end());
  return names;
}

// Writes `text` as the whole of `path` through the layer; false when any step fails.
inline bool WriteWhole(const std::string& path, const std::string& text) {
  StreamPtr s = WriteFile(path);
  if (!s) return false;
  WriteString(*s, text);
  return CloseFile(s);
}
