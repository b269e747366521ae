// Private to the files room: what a save in place keeps of the file it writes into,
// so that a failure can make the file what it was, and the steps of writing that the
// save and its undoing share.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

struct DataRange {
  off_t begin;
  off_t end;
};

// The file as the save found it: its status, and the bytes of the ranges that hold
// any. The holes of a sparse file are left out, so they take no memory and go back
// as holes.
struct OldContent {
  struct stat st = {};
  std::vector<DataRange> data;  // in order; the rest up to st.st_size is holes
  std::string bytes;            // the bytes of `data`, one range after another
};

// Reads the content of the file open as `fd`, whose status `old.st` holds already.
// False, with errno set (ENOMEM where memory runs out), when it cannot.
bool KeepOldContent(int fd, OldContent& old);

// Space for the bytes [at, at + length), so that writing them cannot fail for want
// of it; true also where the file system cannot reserve (the write goes on without).
bool Reserve(int fd, off_t at, off_t length);
bool WriteAllAt(int fd, const char* bytes, size_t count, off_t at);

// Makes the file what it was before a save wrote `new_size` bytes of new content into
// it from the start (where `began_writing`), and perhaps shortened it to that size:
// its bytes, size and holes, the blocks it held beyond its end, and, where this user
// may set them, its set-ID bits and times. False when the old bytes are not back:
// where a shortened file cannot have the space for its old tail again, it is left
// with the whole new content rather than half the old one.
bool PutBackOldContent(int fd, const OldContent& old, size_t new_size, bool began_writing, bool shortened);

// Sets the file's access and modification times back to those in `st`, where this
// user may (the owner may).
void GiveBackTimes(int fd, const struct stat& st);
