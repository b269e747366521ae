// Private to the files room: new content written into a file itself,
// for a file that no new file can replace without changing what else it is.
#pragma once

#include <string>

// Makes `content` the whole of the regular file open for reading and writing as
// `fd`, and syncs it. Its space is reserved first, so a full disk or quota fails
// before a byte changes (where the file system can reserve); the old bytes are kept,
// and if a write, the truncation or the sync fails they are written back. False, with
// the errno of the first failure, when the file was not changed (or was put back).
bool WriteInPlace(int fd, const std::string& content);
