// Counting and deleting the page files a render leaves behind.
#include "creator/output/page_files.h"

#include "creator/output/renderer_handoff.h"
#include "platform/platform.h"

bool IsPageFile(const std::string& name) { return Instr(Lower(name), ".bmp") > 0; }

int CountBmpFiles(const std::string& folder) {
  int count = 0;
  for (const std::string& name : ListDir(folder))
    if (IsPageFile(name)) ++count;
  return count;
}

void DeleteBmpFiles(const std::string& folder) {
  // Folders named like pages and locked files stay; DeleteFile fails quietly on them.
  for (const std::string& name : ListDir(folder))
    if (IsPageFile(name)) DeleteFile(folder + "/" + name);
}
