// The files room of the toolkit layer: files, folders and programs, on POSIX calls
// alone; it uses nothing of the layer's other rooms. Buffered streams with the
// program's line rule, the writer that saves a file as a whole, folder operations,
// the current and the program's folder, and running a program. File names are the
// bytes the file system uses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Stream;  // an open file; closed by CloseFile or when destroyed
struct StreamCloser {
  void operator()(Stream* s) const;
};
using StreamPtr = std::unique_ptr<Stream, StreamCloser>;

// nullptr when it cannot be opened. The open never waits: a FIFO that no one writes
// reads as empty; once open, reads wait for data as usual.
StreamPtr ReadFile(const std::string& path);
// Creates or rewrites a file, as a whole. Until CloseFile succeeds, and for ever when
// a write or the close fails or the stream is dropped without CloseFile, the path
// names the old file, untouched; a failed close leaves errno at its first failure.
// A save changes the file's content and nothing else: its owner, group, mode, ACL and
// other extended attributes, its chattr flags and its other names stay. The new
// content goes to a new file beside it that takes its name (a new inode) only where
// that new file reads back exactly like the old one but for its content, the file
// has one name and is no mount point, the folder lets this user put a file in its
// place (not another user's file in a sticky folder, nothing in an append-only one),
// and the file system keeps what it shows (not FUSE or network file systems); such a
// new file, if others could open it as it was created, never receives a byte.
// Otherwise the stream holds all of it, and the close writes it into the file itself
// (which must open for reading too): in-place saves of one file take turns, the
// space for the new content is reserved first, the file is shortened only once the
// new bytes are synced, and when anything fails its old bytes, size and holes and,
// where this user owns it, its set-ID bits and times are put back. Where no file stood at the start, the new one
// takes the name only if it is still free then; where one stood, the close fails
// (ESTALE) unless the name still holds it at the end (and, to be replaced by a new
// file, no other name does), and takes its attributes as they are then. Every link
// on the path is followed as the system follows it, with the system's protection of
// shared folders: a chain longer than the system follows fails with ELOOP, and, in a
// sticky folder that others may write, a link that belongs neither to this user nor
// to the folder's owner is not followed (EACCES); where the system protects files
// there (fs.protected_regular), such a file is not written either. A link at the end
// stays a link. Fails at once, writing nothing, for a folder, a device, a read-only
// file, a file this user may not write and a missing folder. A save that would take
// the file past the file-size limit fails (EFBIG) without the system's signal, and
// one that runs out of memory fails (ENOMEM); neither leaves a descriptor open. Only
// where a failed save cannot undo what it did does the close fail with
// ENOTRECOVERABLE: the file then holds the new content (or, where even a write
// failed, neither), or the old one stands beside it under a hidden name.
StreamPtr WriteFile(const std::string& path);
// Both: an existing file only, neither created nor emptied; fails for a read-only
// file, a folder, or anything else that is no regular file (never waiting for a
// FIFO's other end).
StreamPtr OpenFile(const std::string& path, bool readable, bool writeable);
// Closes; false when a write or the close failed (after WriteFile: when the new
// file was not put in place).
bool CloseFile(StreamPtr& stream);
bool Eof(Stream& stream);
// A line ends at LF, at a NUL byte or at the end of the file; every CR is dropped.
std::string ReadLine(Stream& stream);
void WriteLine(Stream& stream, const std::string& line);  // adds CR LF
void WriteString(Stream& stream, const std::string& text);
size_t ReadBytes(Stream& stream, char* buffer, size_t count);
size_t WriteBytes(Stream& stream, const char* buffer, size_t count);
bool StreamFailed(Stream& stream);  // a read or write went wrong
// The size of the regular file a stream reads or writes, from the open file rather
// than its name, which may name another file by now; -1 when the stream is open on
// anything else (a FIFO, a device).
int64_t RegularFileSize(Stream& stream);

constexpr int FILETYPE_NONE = 0;
constexpr int FILETYPE_FILE = 1;
constexpr int FILETYPE_DIR = 2;
int FileType(const std::string& path);
// Whether both paths name one existing file or folder (through links or other
// spellings of the path).
bool SameFile(const std::string& a, const std::string& b);
// Whether OpenFile(path, readable, writeable) succeeds; the file is closed at once.
bool FileOpens(const std::string& path, bool readable, bool writeable);
// A regular file that this user may read and execute (a native program, or a script
// with a "#!" line).
bool IsExecutableFile(const std::string& path);
bool CreateDir(const std::string& path);  // not recursive
bool DeleteFile(const std::string& path);  // fails quietly on a folder or nothing
// Entry names in the system's order, "." and ".." included; empty when the folder
// cannot be listed.
std::vector<std::string> ListDir(const std::string& path);
std::string CurrentDir();  // "/" separators, no trailing "/"
bool ChangeDir(const std::string& path);
std::string AppDir();  // folder of the running executable, no trailing "/"

// Runs a program (by path) with an argument list, never through a shell. It inherits
// the current folder; the call waits without a time limit. Exit code, or -1 when it
// cannot be started or did not end normally.
int RunProgram(const std::string& program, const std::vector<std::string>& args);
