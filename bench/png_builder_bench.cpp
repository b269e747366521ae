// The page work of the PNG builder without its event waits (load a 1024x1024 colour
// page and its mask, combine, save) side by side with libpng alone encoding the same
// finished page at the same level, with the loading of both BMPs on its own before
// them; and the buffered copy of a 64 MB file beside cp.
//
//   build-*/bench/png_builder_bench [--benchmark_repetitions=5]
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "creator/output/bmp_export.h"
#include "creator/output/page_combine.h"
#include "platform/platform.h"
#include "tests/support/bmp_writer.h"

namespace {

constexpr int kSide = 1024;
constexpr int kCell = 128;  // an 8 x 8 sprite table

std::string g_dir;
// The finished pages, RGBA bytes, top row first: [0] textured sprites, [1] flat-shaded.
std::vector<uint8_t> g_rgba[2];
const char* const kKind[2] = {"textured", "flat"};

// A bottom-up 24-bit BMP, as the renderer leaves its pages.
void WriteBmp24(const std::string& path, const std::vector<uint32_t>& rgb) {
  std::ofstream(path, std::ios::binary)
      << MakeBmp(kSide, kSide, 24, false, [&](int x, int y) { return rgb[static_cast<size_t>(y) * kSide + x]; });
}

// A sprite page: a shaded ball in every cell on a flat background, with a grain
// like a texture's or without; the mask is black on the sprites, white around them,
// with soft edges.
void MakePage(int kind) {
  std::vector<uint32_t> colour(static_cast<size_t>(kSide) * kSide), mask(colour.size());
  uint32_t noise = 12345;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      int cx = x % kCell - kCell / 2, cy = y % kCell - kCell / 2;
      double d = std::sqrt(double(cx * cx + cy * cy)) / (kCell * 0.42);
      noise = noise * 1103515245u + 12345u;
      int grain = kind == 0 ? static_cast<int>((noise >> 16) % 9) - 4 : 0;
      int shade = std::clamp(static_cast<int>(230 - 150 * d + cx - cy) + grain, 0, 255);
      int cell = (x / kCell + y / kCell) % 5;
      uint32_t r = uint32_t(shade * (cell + 3) / 8), g = uint32_t(shade), b = uint32_t(shade * (7 - cell) / 8);
      int red = d < 0.95 ? 0 : d > 1.05 ? 255 : static_cast<int>((d - 0.95) * 2550);
      size_t i = static_cast<size_t>(y) * kSide + x;
      colour[i] = red == 255 ? 0x203040u : (r << 16) | (g << 8) | b;
      mask[i] = (uint32_t(red) << 16) | 0x0000FFu;
    }
  const std::string base = g_dir + "/" + kKind[kind];
  WriteBmp24(base + ".bmp", colour);
  WriteBmp24(base + "_TMSK.bmp", mask);

  std::unique_ptr<Pixmap> c = LoadPixmap(base + ".bmp");
  std::unique_ptr<Pixmap> m = LoadPixmap(base + "_TMSK.bmp");
  std::unique_ptr<Pixmap> page = CombinePage(*c, std::move(m));
  std::vector<uint8_t>& rgba = g_rgba[kind];
  rgba.resize(page->pixels.size() * 4);
  for (size_t i = 0; i < page->pixels.size(); ++i) {
    uint32_t p = page->pixels[i];
    rgba[i * 4 + 0] = uint8_t(p >> 16);
    rgba[i * 4 + 1] = uint8_t(p >> 8);
    rgba[i * 4 + 2] = uint8_t(p);
    rgba[i * 4 + 3] = uint8_t(p >> 24);
  }
}

// What the builder does for one page, less its event waits.
void PageWork(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const int level = static_cast<int>(state.range(1));
  const std::string base = g_dir + "/" + kKind[kind];
  const std::string out = g_dir + "/page_work.png";
  for (auto _ : state) {
    std::unique_ptr<Pixmap> colour = LoadPixmap(base + ".bmp");
    std::unique_ptr<Pixmap> mask = LoadPixmap(base + "_TMSK.bmp");
    std::unique_ptr<Pixmap> page = CombinePage(*colour, std::move(mask));
    if (!SavePixmapPNG(*page, out, level)) state.SkipWithError("save failed");
  }
}

// The parts of the page work before the save: both loads, then the combining.
void LoadBoth(benchmark::State& state) {
  const std::string base = g_dir + "/" + kKind[state.range(0)];
  for (auto _ : state) {
    std::unique_ptr<Pixmap> colour = LoadPixmap(base + ".bmp");
    std::unique_ptr<Pixmap> mask = LoadPixmap(base + "_TMSK.bmp");
    benchmark::DoNotOptimize(colour);
    benchmark::DoNotOptimize(mask);
  }
}

void Combine(benchmark::State& state) {
  const std::string base = g_dir + "/" + kKind[state.range(0)];
  std::unique_ptr<Pixmap> colour = LoadPixmap(base + ".bmp");
  std::unique_ptr<Pixmap> mask = LoadPixmap(base + "_TMSK.bmp");
  for (auto _ : state) {
    state.PauseTiming();  // the combining takes the mask over: each round gets a copy
    auto copy = std::make_unique<Pixmap>(*mask);
    state.ResumeTiming();
    benchmark::DoNotOptimize(CombinePage(*colour, std::move(copy)));
  }
}

bool EncodeWithLibpng(const std::vector<uint8_t>& rgba, const std::string& path, int level) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows(kSide);
  for (int y = 0; y < kSide; ++y) rows[y] = const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * kSide * 4]);
  bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return fclose(file) == 0 && ok;
}

// libpng alone on the finished RGBA page.
void LibpngEncode(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const int level = static_cast<int>(state.range(1));
  for (auto _ : state)
    if (!EncodeWithLibpng(g_rgba[kind], g_dir + "/libpng.png", level)) state.SkipWithError("encode failed");
}

void MakeBigFile() {
  std::vector<char> block(1 << 20);
  uint32_t v = 1;
  for (char& c : block) c = static_cast<char>((v = v * 1664525u + 1013904223u) >> 24);
  std::ofstream out(g_dir + "/big.bin", std::ios::binary);
  for (int i = 0; i < 64; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

void CopyBuffered(benchmark::State& state) {
  for (auto _ : state)
    if (CopyFileBuffered(g_dir + "/big.bin", g_dir + "/copy1.bin", 1, 4096) != 1) state.SkipWithError("copy failed");
  state.SetBytesProcessed(state.iterations() * (int64_t(64) << 20));
}

void CopyWithCp(benchmark::State& state) {
  for (auto _ : state)
    if (RunProgram("/bin/cp", {g_dir + "/big.bin", g_dir + "/copy2.bin"}) != 0) state.SkipWithError("cp failed");
  state.SetBytesProcessed(state.iterations() * (int64_t(64) << 20));
}

}  // namespace

int main(int argc, char** argv) {
  StartBenchmarks(argc, argv);
  std::string pattern = (std::filesystem::temp_directory_path() / "vx_bench_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  g_dir = pattern;
  MakePage(0);
  MakePage(1);
  MakeBigFile();

  // Per page kind (0 textured, 1 flat): the loading alone, then pairs side by side
  // for each level.
  for (int kind : {0, 1}) {
    benchmark::RegisterBenchmark("LoadBoth/kind", LoadBoth)->Arg(kind)->Unit(benchmark::kMillisecond);
    for (int level : {0, 5, 9}) {
      benchmark::RegisterBenchmark("PageWork/kind/level", PageWork)->Args({kind, level})->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("LibpngEncode/kind/level", LibpngEncode)
          ->Args({kind, level})
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RegisterBenchmark("Combine/kind", Combine)->Arg(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("CopyFileBuffered/64MB", CopyBuffered)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("cp/64MB", CopyWithCp)->Unit(benchmark::kMillisecond);
  RunBenchmarks();

  std::error_code ec;
  std::filesystem::remove_all(g_dir, ec);
  return 0;
}
