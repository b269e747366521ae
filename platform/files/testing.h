// The file room's seam for tests: a switch of the file writer.
#pragma once

// With false, every replacing write takes a hidden name for its new file from the
// start, as on a file system without unnamed files.
void AllowUnnamedTempFiles(bool allow);
