// The start text of the advanced texture-filter area: a comment line showing the form of
// a filter line, and an empty second line. The area starts with it, and the script
// reader puts it back on every read.
#pragma once

inline constexpr const char* kTexFilterStartText = "# eg :' texturefilter = filename,filter' \n";
