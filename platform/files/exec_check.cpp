// Whether a file may be started as a program by this user.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/files.h"

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return access(path.c_str(), R_OK | X_OK) == 0;
}
