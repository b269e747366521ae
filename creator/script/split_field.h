// Field splitting and the folder part of a path.
#pragma once

#include <string>

// Field n (from 1) of text split at a one-character separator; "NULL" for a missing
// field and for the empty last field after a trailing separator.
std::string SplitField(const std::string& text, int n, const std::string& separator);
// Up to and including the last "/" or "\"; a drive prefix "C:" when there is none.
std::string ExtractFolder(const std::string& path);
