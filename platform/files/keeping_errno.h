// Private to the files room: clean-up calls for the path of a failure, which leave
// errno as the failure before them set it, so that the first failure is the one told.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

inline void CloseKeepingErrno(int fd) {
  if (fd < 0) return;
  const int error = errno;
  close(fd);
  errno = error;
}

inline void UnlinkKeepingErrno(int folder, const char* name) {
  const int error = errno;
  unlinkat(folder, name, 0);
  errno = error;
}
