// The maker's web site: one neutral host under the reserved .example domain.
#pragma once

#include <string>

inline constexpr const char* kMakerHost = "vexlarin.example";
inline std::string MakerAddress() { return std::string("https://") + kMakerHost; }
