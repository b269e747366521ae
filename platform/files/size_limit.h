// Private to the files room: the file-size limit (ulimit -f). A write or a
// truncation that would take a file past it raises SIGXFSZ, which ends a program that
// does not catch the signal, part-way through a save. The room checks the limit
// before such a step instead, and fails it as the system would (EFBIG), so that no
// caller has to install a handler first.
#pragma once

#include <sys/resource.h>

#include <cerrno>
#include <cstdint>

// Whether a file of this process may reach `end` bytes; false with EFBIG otherwise.
inline bool WithinFileSizeLimit(uint64_t end) {
  struct rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || end <= limit.rlim_cur)
    return true;
  errno = EFBIG;
  return false;
}
