// Start-up time report (VX_TIMING=1). The process start comes from the system's record
// of the process, so the loading of the libraries and the toolkit's own start count too.
#include "creator/wizard/startup_timing.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Taken while the program's static objects are set up, before main runs.
const auto kBeforeMain = std::chrono::steady_clock::now();

// Seconds since boot at which this process started; negative when unknown.
double ProcessStartSinceBoot() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t end_of_name = stat.rfind(')');
  if (end_of_name == std::string::npos) return -1;
  std::istringstream fields(stat.substr(end_of_name + 2));
  std::string field;
  // After the name: state is field 3, starttime field 22.
  for (int n = 3; n <= 22 && fields >> field; ++n) {
    if (n == 22) return std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  return -1;
}

}  // namespace

void ReportStartupTime() {
  const char* flag = std::getenv("VX_TIMING");
  if (!flag || std::strcmp(flag, "1") != 0) return;
  const double since_main_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kBeforeMain).count();
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double start = ProcessStartSinceBoot();
  const double since_start_ms = start < 0 ? -1 : (now.tv_sec + now.tv_nsec / 1e9 - start) * 1000.0;
  std::fprintf(stderr, "VX_TIMING start-up: %.0f ms since process start (10 ms steps), %.1f ms since static set-up\n",
               since_start_ms, since_main_ms);
}
