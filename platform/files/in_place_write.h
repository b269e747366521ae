// Private to the files room: new content written into a file itself,
// for a file that no new file can replace without changing what else it is.
#pragma once

#include <functional>
#include <string>

// Makes `content` the whole of the regular file open for reading and writing as
// `fd`, and syncs it. In-place saves of one file take turns. `still_named` tells
// whether the file still stands under its name: it is asked before a byte changes
// and again once the content is synced, and shortened.
//
// True when the content is in the file and the file still stands under its name.
// Otherwise false, and the file is as it was: its bytes, size and holes, and, where
// this user may set them (the owner may), its set-ID bits and times; errno tells the
// first failure (ESTALE where the name no longer holds the file, EFBIG where the old
// or the new content passes the file-size limit, ENOMEM, EAGAIN where another
// program keeps the file locked). Only where the old content could not be put back
// is it ENOTRECOVERABLE: where the space that shortening the file gave up is gone,
// the file is left with the whole new content; where even writing fails, it may be
// neither.
bool WriteInPlace(int fd, const std::string& content, const std::function<bool()>& still_named);
