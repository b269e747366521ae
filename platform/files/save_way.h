// Private to the files room: which way the save of an existing file may go, by what
// the file, its folder and its file system are.
#pragma once

#include <sys/stat.h>

#include "platform/files/write_target.h"

// A regular file with no write bit at all counts as read-only, also for root, which
// the system would let write through the permission bits: neither a save nor an open
// for writing touches it.
bool ReadOnlyFile(const struct stat& st);

// Whether a new file may take the place of the file the walk found, as far as can be
// told before one is made: the file has one name and is no mount point of its own
// (a file bound over another, as containers do with /etc/hosts); its folder lets
// this user put another file in its place (not another user's file in a sticky
// folder, nothing in a folder marked append-only or immutable); and its file system
// shows the owners and modes it keeps, which FUSE and network file systems need not
// do (they may show every file as the user's).
bool NewFileMayTakeItsPlace(const WriteTarget& t);
// Whether a save may write into the file at all, by the system's protection of files
// in shared folders (fs.protected_regular), which refuses a plain save there: where
// it is on, a file in a sticky folder that others may write (from level 2, also its
// group) is written only when it is this user's or the folder owner's. False with
// EACCES otherwise.
bool MayWriteInto(const WriteTarget& t);
