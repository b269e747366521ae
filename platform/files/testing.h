// The files room's seam for tests: switches of the file writer.
#pragma once

// With false, every replacing write takes a hidden name for its new file from the
// start, as on a file system without unnamed files.
void AllowUnnamedTempFiles(bool allow);
// The level of the system's protection of files in shared folders that the writer
// goes by (0 off, 1, 2, as fs.protected_regular); -1, the start, reads the system's.
void AssumeProtectedRegular(int level);
