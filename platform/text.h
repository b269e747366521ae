// The program's text rules on 8-bit texts: case changes of A to Z only, trimming of
// control codes and blanks, 1-based search, one-line texts, and the number rule.
#pragma once

#include <cstdint>
#include <string>

std::string Lower(const std::string& s);  // A to Z only
std::string Upper(const std::string& s);  // a to z only
std::string Trim(const std::string& s);   // codes below 33 at both ends
// 1-based position of sub in s from start, 0 when absent.
int Instr(const std::string& s, const std::string& sub, int start = 1);
std::string Replace(const std::string& s, const std::string& from, const std::string& to);
// The text as one line, as a text field holds it: each line break (CR LF, CR or LF)
// becomes one blank, and so does a NUL, which ends a line of a file read back too.
std::string OneLine(const std::string& s);
// The text as a text area holds it: its line breaks stay, and each NUL becomes a
// blank, so that a line written from it is read back whole.
std::string NulsAsBlanks(const std::string& s);
// Leading blanks, an optional sign, then "%" binary, "$" hexadecimal or decimal
// digits; stops at the first other character; wraps in 32 bits; no digits gives 0.
int32_t ToInt(const std::string& s);
