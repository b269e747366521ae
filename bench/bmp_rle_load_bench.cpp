// How long an 8192x8192 run-length BMP (8 bits a pixel) takes to load, for streams of
// long runs, of one-pixel runs (a code for every pixel) and of absolute runs. The
// stream is walked twice, once to check it and once to decode it: the check must stay
// small next to the decoding.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "platform/image/bmp_decoder.h"
#include "platform/platform.h"
#include "tests/support/bmp_writer.h"

namespace {

constexpr int kSide = 8192;

enum StreamKind { kLongRuns, kOnePixelRuns, kAbsoluteRuns };

// Every row filled by codes of the kind, then an end of line; an end of picture last.
std::string MakeStream(StreamKind kind) {
  std::string row;
  for (int x = 0; x < kSide;) {
    const int n = std::min(kind == kOnePixelRuns ? 1 : 255, kSide - x);
    if (kind == kAbsoluteRuns && n >= 3) {
      row += '\0';
      row += static_cast<char>(n);
      for (int i = 0; i < n; ++i) row += static_cast<char>((x + i) % 7);
      if (n % 2) row += '\0';
    } else {
      row += static_cast<char>(n);
      row += static_cast<char>(x % 7);
    }
    x += n;
  }
  row += std::string("\0\0", 2);
  std::string stream;
  stream.reserve(row.size() * kSide + 2);
  for (int y = 0; y < kSide; ++y) stream += row;
  return stream + std::string("\0\1", 2);
}

std::string MakeFile(StreamKind kind) {
  std::vector<uint32_t> palette;
  for (uint32_t i = 0; i < 7; ++i) palette.push_back(i * 0x252525u);
  return AssembleBmp({kSide, kSide, 8, 1, 40, palette, {}, MakeStream(kind)});
}

// Each kind of stream, in milliseconds, over at least two seconds.
void EveryStreamKind(benchmark::internal::Benchmark* b) {
  b->ArgName("kind")
      ->Arg(kLongRuns)
      ->Arg(kOnePixelRuns)
      ->Arg(kAbsoluteRuns)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(2.0);
}

void BM_LoadRunLengthBmp(benchmark::State& state) {
  const auto kind = static_cast<StreamKind>(state.range(0));
  char pattern[] = "/tmp/bmp_rle_bench_XXXXXX";
  const int fd = mkstemp(pattern);
  close(fd);
  std::ofstream(pattern, std::ios::binary) << MakeFile(kind);
  for (auto _ : state) {
    std::unique_ptr<Pixmap> picture = LoadPixmap(pattern);
    if (!picture) state.SkipWithError("the picture did not load");
    benchmark::DoNotOptimize(picture);
  }
  unlink(pattern);
}
BENCHMARK(BM_LoadRunLengthBmp)->Apply(EveryStreamKind);

// The check alone, on the file's bytes in memory as the loader holds them.
void BM_CheckRunLengthStream(benchmark::State& state) {
  const auto kind = static_cast<StreamKind>(state.range(0));
  const std::string file = MakeFile(kind);
  const BmpBytes bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  BmpLayout layout;
  if (!ReadBmpLayout(bytes, layout)) state.SkipWithError("the layout is refused");
  for (auto _ : state) {
    if (!BmpRleComplete(bytes, layout)) state.SkipWithError("the stream is refused");
  }
}
BENCHMARK(BM_CheckRunLengthStream)->Apply(EveryStreamKind);

}  // namespace

int main(int argc, char** argv) {
  StartBenchmarks(argc, argv);
  RunBenchmarks();
  return 0;
}
