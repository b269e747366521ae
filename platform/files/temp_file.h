// Private to the files room: the new file that a save writes beside its
// target, and how it gets a name. Where the file system offers unnamed files it has
// none while it is written, so a program killed then leaves nothing behind; to
// replace a file it takes a hidden name just before it swaps names with it, so a kill
// in that last instant can leave it beside the target under that name. Elsewhere it
// has a hidden name from the start.
#pragma once

#include <sys/types.h>

#include <string>

// Creates a new file in the folder open as `folder`, with `mode`: unnamed, or where
// the file system has no unnamed files, under a hidden name, which `temp_name` is set
// to (empty for an unnamed one). -1, with errno set, where the folder takes no file.
int CreateBeside(int folder, mode_t mode, std::string& temp_name);
// Gives an unnamed file a name; like any new link, it fails (EEXIST) where the name
// is taken.
bool LinkUnnamed(int fd, int folder, const char* name);
// Gives a complete unnamed file a hidden name, the step before a rename.
bool NameUnnamed(int fd, int folder, std::string& temp_name);
// Gives the file named `from` the name `to` only while that is free; false (EEXIST)
// where a file stands under it.
bool RenameIfFree(int folder, const std::string& from, const std::string& to);
