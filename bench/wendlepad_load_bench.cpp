// How long Wendlepad takes to load and colour a job script of n lines. The time per
// line must stay flat as n grows: colouring a line must not rescan the text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/bench_main.h"
#include "platform/platform.h"
#include "renderer/Wendlepad/wendlepad.h"

namespace {

// A job-script-like file: a header, then blocks of section, comment and key lines.
std::string MakeScript(int lines) {
  std::string text = "?VXS\r\n";
  for (int i = 1; i < lines; ++i) {
    switch (i % 8) {
      case 0: text += "[MESH" + std::to_string(i % 10) + "]\r\n"; break;
      case 1: text += "# comment line " + std::to_string(i) + "\r\n"; break;
      case 7: text += "[/MESH" + std::to_string(i % 10) + "]\r\n"; break;
      default: text += "Key" + std::to_string(i) + "=some value,1,2,3   #not needed\r\n"; break;
    }
  }
  return text;
}

void BM_LoadScript(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  char pattern[] = "/tmp/wendlepad_bench_XXXXXX";
  const int fd = mkstemp(pattern);
  close(fd);
  {
    std::ofstream out(pattern, std::ios::binary);
    out << MakeScript(lines);
  }

  Wendlepad pad;
  StartWendlepad(pad, {"Wendlepad"});
  pad.filename = pattern;
  for (auto _ : state) {
    if (!readsetfilename(pad)) state.SkipWithError("the script did not load");
    benchmark::DoNotOptimize(TextAreaLen(pad.scripttext));
  }
  state.SetComplexityN(lines);
  // Seconds per line (shown with an SI prefix: "5u" is 5 microseconds).
  state.counters["per_line"] =
      benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  FreeGadget(pad.window);
  unlink(pattern);
}
BENCHMARK(BM_LoadScript)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  StartBenchmarks(argc, argv);
  RunBenchmarks();
  return 0;
}
