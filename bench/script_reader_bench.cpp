// How long reading and writing a job script takes as the file grows. Reading is
// measured on scripts of 1 to 10 MB made of repeated sections and stage blocks, and
// on scripts whose texture-filter lines are all different, in short numbered values
// and in long random ones (the area test's worst cases); writing on a job whose
// lights area is that large. The time per megabyte must stay flat, and 10 MB of
// repeated sections must read in well under a second.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/bench_main.h"
#include "creator/script/script_writer.h"
#include "creator/wizard/script_files.h"
#include "creator/wizard/startup.h"
#include "platform/platform.h"

namespace {

constexpr size_t kMegabyte = 1 << 20;

// One wizard for all benchmarks, started in a temporary program folder.
struct BenchWizard {
  BenchWizard() {
    char pattern[] = "/tmp/vx_script_bench_XXXXXX";
    folder = mkdtemp(pattern);
    std::filesystem::create_directories(folder + "/renderer");
    std::ofstream(folder + "/renderer/version.dat") << "1.0\r\n2026.12\r\n";
    ChangeDir(folder);
    started = StartWizard(w, folder);
    FlushEvents();
  }
  ~BenchWizard() { std::filesystem::remove_all(folder); }
  std::string folder;
  Wizard w;
  bool started = false;
};

BenchWizard& Bench() {
  static BenchWizard bench;
  return bench;
}

// Sections and stage blocks as the writer makes them, in varying values, over and
// over until the script has the wanted size.
std::string RepeatedSections(size_t size) {
  std::string s = "?VXS\r\n# bench\r\n\r\n";
  for (int round = 0; s.size() < size; ++round) {
    const std::string r = std::to_string(round);
    s += "[PROJECT]\r\nAdvanced=" + r + "   #not needed for render!\r\nDefault_InDir=/in" + r +
         "\r\nDefault_OutDir=/out\r\nDefault_ScriptDir=/jobs\r\n[/PROJECT]\r\n\r\n";
    s += "[HARDWARE]\r\nVideoMode=" + std::string(round % 2 ? "16" : "32") + "\r\nDither16=1\r\n[/HARDWARE]\r\n\r\n";
    for (int i = 0; i < 10; ++i) {
      const std::string n = std::to_string(i);
      s += "[MESH" + n + "]\r\nFilename=/meshes/walk" + r + ".b3d\r\nTextureLayer2=/tex/skin" + n +
           ".png\r\nFrames=0,0,AUTO,1\r\nFX=+1++16+     \r\nWire=0\r\nRGB=255,255," + n +
           "\r\nUseUV2=0\r\nSwapYZ=1\r\nFlip=0\r\nBlend=2    \r\nDistance=250,0.005\r\nShininess=0.5\r\n"
           "TextureBlend=3    \r\nOffset=0,0," + r + "\r\n[/MESH" + n + "]\r\n\r\n";
    }
    s += "[CAMERA]\r\nElevation=" + std::to_string(round % 200) +
         "\r\nUseManualOrbitRange=0  # if set to 1 uses manualorbitrange instead of checkedorbits\r\n"
         "ManualOrbitRange=0:359*1\r\nCheckedOrbits=0,45,90,135,180,225,270,315 \r\nClockwise=1\r\nOrtho=1\r\n"
         "[/CAMERA]\r\n\r\n";
    s += "[LIGHTS]\r\nAmbientLight=160,160,160\r\nLight=1,255,255,255,-125,151,-41\r\n[/LIGHTS]\r\n\r\n";
    s += "[RENDERER]\r\nBackground=0,0,255\r\nTextureFilter=.png,2\r\nTextureFilter=.PNG,2\r\nTextureFilter=,8\r\n"
         "TextureFilter=,1\r\nTextureFilter=.tga,2\r\nTextureFilter=.dds," + std::to_string(round % 16) +
         "\r\n[/RENDERER]\r\n\r\n";
    s += "[OUTPUT]\r\nSpriteTable=128,128,5,5\r\nAddFooter=1\r\nFooterText=[TABLE] (C) [YEAR]  [PAGE] \r\n"
         "FilenameMode=1\r\nFormat=PNG\r\nSaveMask=1    #Only effects bmp mode\r\nOutline=1    \r\n"
         "OutlineAlpha=0    \r\nOutlineColor=3,3,3\r\nFilenamePrefix=p" + r + "\r\n[/OUTPUT]\r\n\r\n";
  }
  return s + "--END--\r\n";
}

// One renderer section whose texture-filter lines all differ: each is appended.
std::string DistinctFilters(size_t size) {
  std::string s = "?VXS\r\n[RENDERER]\r\n";
  for (int i = 0; s.size() < size; ++i) s += "TextureFilter=.x" + std::to_string(i) + "," + std::to_string(i % 64) + "\r\n";
  return s + "[/RENDERER]\r\n";
}

// The same with values of 20 to 80 random printable characters: many different
// bytes after each other, the index's widest case.
std::string RandomFilters(size_t size) {
  std::mt19937 random(2026);
  std::string s = "?VXS\r\n[RENDERER]\r\n";
  while (s.size() < size) {
    std::string value(20 + random() % 61, ' ');
    for (char& c : value) c = static_cast<char>('!' + random() % 94);
    for (char& c : value)
      if (c == '=' || c == '#') c = '_';
    s += "TextureFilter=" + value + "\r\n";
  }
  return s + "[/RENDERER]\r\n";
}

void MeasureRead(benchmark::State& state, std::string (*make)(size_t)) {
  BenchWizard& bench = Bench();
  if (!bench.started) return state.SkipWithError("the wizard did not start");
  const std::string script = make(static_cast<size_t>(state.range(0)) * kMegabyte);
  const std::string path = bench.folder + "/scripts/bench.vxs";
  std::ofstream(path, std::ios::binary) << script;
  for (auto _ : state) ReadScriptFile(bench.w, path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
  state.SetComplexityN(state.range(0));
}

void BM_ReadRepeatedSections(benchmark::State& state) { MeasureRead(state, RepeatedSections); }
void BM_ReadDistinctTextureFilters(benchmark::State& state) { MeasureRead(state, DistinctFilters); }
void BM_ReadRandomTextureFilters(benchmark::State& state) { MeasureRead(state, RandomFilters); }

void BM_WriteLargeLights(benchmark::State& state) {
  BenchWizard& bench = Bench();
  if (!bench.started) return state.SkipWithError("the wizard did not start");
  std::string lights;
  for (int i = 0; lights.size() < static_cast<size_t>(state.range(0)) * kMegabyte; ++i)
    lights += "Light=1,255,255,255," + std::to_string(i) + ",151,-41\n";
  SetTextAreaText(bench.w.txt_lights, lights);
  const std::string path = bench.folder + "/scripts/written.vxs";
  for (auto _ : state)
    if (!WriteScriptFile(bench.w, path)) state.SkipWithError("the script was not written");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * lights.size()));
  state.SetComplexityN(state.range(0));
  SetTextAreaText(bench.w.txt_lights, "");
}

BENCHMARK(BM_ReadRepeatedSections)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadDistinctTextureFilters)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadRandomTextureFilters)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_WriteLargeLights)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  StartBenchmarks(argc, argv);
  RunBenchmarks();
  return 0;
}
