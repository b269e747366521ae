// The start and the run of a benchmark program that uses the toolkit layer. The
// layer runs on Qt's offscreen platform: no window is shown.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/platform.h"

inline void StartBenchmarks(int& argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  InitPlatform(argc, argv);
  benchmark::Initialize(&argc, argv);
}

inline void RunBenchmarks() {
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
