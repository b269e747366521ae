// Start-up time report (VX_TIMING=1). The clock starts while the program's static
// objects are set up, before main and the toolkit's start; the loading of the shared
// libraries before that is not counted.
#include "creator/wizard/startup_timing.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const auto kProgramStart = std::chrono::steady_clock::now();

}  // namespace

void ReportStartupTime() {
  const char* flag = std::getenv("VX_TIMING");
  if (!flag || std::strcmp(flag, "1") != 0) return;
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - kProgramStart;
  std::fprintf(stderr, "VX_TIMING start-up: %.1f ms\n", elapsed.count());
}
