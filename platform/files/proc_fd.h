// Private to the files room: a process's own descriptors as files under
// /proc/self/fd. Such a path leads to the very file a descriptor holds, however it
// was opened (O_PATH too), so a file found once is used again without a new look
// at its name.
#pragma once

#include <unistd.h>

#include <string>

inline bool ProcFdAvailable() {
  static const bool available = access("/proc/self/fd", X_OK) == 0;
  return available;
}

inline std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }
