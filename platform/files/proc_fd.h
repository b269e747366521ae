// Private to the files room: a process's own descriptors as files under
// /proc/self/fd. Such a path leads to the very file a descriptor holds, however it
// was opened (O_PATH too), so a file found once is used again without a new look
// at its name. Where /proc is not mounted (containers, chroots) the callers go
// another way.
#pragma once

#include <unistd.h>

#include <cstdio>

// Asked each time: a process can lose /proc, as when it enters a mount namespace.
inline bool ProcFdAvailable() { return access("/proc/self/fd", X_OK) == 0; }

// The path, in a buffer of its own: making it never allocates, so it never fails.
struct ProcFdPath {
  char text[32];
  const char* c_str() const { return text; }
};

inline ProcFdPath ProcPath(int fd) {
  ProcFdPath path;
  snprintf(path.text, sizeof path.text, "/proc/self/fd/%d", fd);
  return path;
}
