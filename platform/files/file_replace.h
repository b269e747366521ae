// Private to the files room: the writer behind WriteFile. It knows
// nothing of streams: it hands out a descriptor to write through and, at the end,
// puts the new content in the file's place or throws it away.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/files/file_attributes.h"
#include "platform/files/write_target.h"

// One save under way. A save changes a file's content and nothing else, so it goes
// one of two ways, chosen before a byte is written:
// - by a new file, written beside the target and put in its place once complete:
//   for a name where no file stood, and for a file that a new one may take the
//   place of (NewFileMayTakeItsPlace) and that a new file can be made exactly like
//   but for its content (owner, group, mode, extended attributes, flags);
// - in place, for every other file: the stream holds the whole content back, and the
//   end writes it into the file itself, with the old bytes kept to put back
//   (WriteInPlace).
// The new file lives in the target's folder. Where the file system offers unnamed
// files it has no name while it is written, so a program killed then leaves nothing
// behind; it takes a hidden name (temp_name) just before the swap that puts it in
// the old one's place, and a kill in that instant leaves it there. Elsewhere it has
// the hidden name from the start.
struct Replacement {
  WriteTarget target;
  std::string temp_name;  // the new file's hidden name; empty while it has none
  bool in_place = false;
  // While the file is to be replaced by a new one: the old file, open for writing
  // (the system's own judgement that this user may write it), its attributes as the
  // save began, what the new file was last given of them, and the set-ID bits that
  // writing the new file took, as the system takes them from a file written.
  int old_file = -1;
  FileAttributes old;
  FileAttributes given;
  mode_t taken_by_writing = 0;
};

// Prepares the save of `path` and returns a descriptor: the new file's, open for
// writing, or, in place, the file's own, open for reading and writing, which nothing
// may write through before the end. -1, with errno set and nothing created, for a
// path WriteFile refuses (see files/files.h).
int BeginReplacement(const std::string& path, Replacement& r);
// Ends the save. `held` is what the stream held back: in place, the whole new
// content; otherwise nothing, all of it written through `fd` already. True when the
// new content stands under the name; otherwise the file is as it was and errno tells
// the first failure, but for ENOTRECOVERABLE: the save could not undo what it did,
// and the old content may be gone (WriteInPlace), or stand under a hidden name
// beside the target.
// `fd` is closed either way.
bool CommitReplacement(Replacement& r, int fd, const std::string& held);
// Throws the new content away; the file stays as it was. `fd` is closed.
void DiscardReplacement(Replacement& r, int fd);

