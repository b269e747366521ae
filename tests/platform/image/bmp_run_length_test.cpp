// Run-length encoded BMPs: runs, absolute runs and their padding, jumps, the end of
// the stream; skipped pixels are black; a stream cut off is refused, before its
// picture is made; the time a stream takes grows with the picture and the file, not
// with its run counts.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/image/pixmap.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
// Index 0 is no black, so that a skipped pixel filled with index 0 shows.
const std::vector<uint32_t> kPalette = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr uint32_t c0 = kBlack | 0x102030, red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu;

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

std::vector<uint32_t> Loaded(const TempFolder& dir, const std::string& name, const std::string& bytes) {
  dir.Write(name, bytes);
  std::unique_ptr<Pixmap> p = LoadPixmap(dir / name);
  if (!p) return {};
  return p->pixels;
}

TEST(BmpRunLength, StreamsDecodeToTheirPixels) {
  TempFolder dir;
  struct Case {
    const char* what;
    BmpParts parts;
    std::vector<uint32_t> expected;  // top row first
  } cases[] = {
      {"RLE8: a run, an absolute run and a jump, then the end before the top row",
       {4, 3, 8, 1, 40, kPalette, {},
        Bytes({4, 1, 0, 0,                    // bottom row: four of index 1, end of line
               0, 3, 2, 3, 2, 0,              // absolute run of three, padded to even
               0, 2, 1, 0,                    // jump one pixel right: the last pixel is skipped
               0, 0, 0, 1})},                 // end of line, end of picture
       {kBlack, kBlack, kBlack, kBlack, green, blue, green, kBlack, red, red, red, red}},
      {"RLE8: jumps move right and up; what follows lands there",
       {4, 3, 8, 1, 40, kPalette, {},
        Bytes({1, 1,                          // bottom row: red at 0
               0, 2, 2, 1,                    // two right, one up: x 3 of the middle row
               1, 2,                          // green there
               0, 0,                          // end of line: x 0 of the top row
               0, 2, 1, 0,                    // one right
               1, 3, 0, 1})},                 // blue at 1, end of picture
       {kBlack, blue, kBlack, kBlack, kBlack, kBlack, kBlack, green, red, kBlack, kBlack, kBlack}},
      {"RLE8: a jump over the top ends the picture",
       {2, 2, 8, 1, 40, kPalette, {}, Bytes({2, 3, 0, 2, 0, 5, 2, 1, 0, 1})},
       {kBlack, kBlack, blue, blue}},
      {"RLE8: runs past the end of a row are cut there; index 0 is a colour",
       {2, 2, 8, 1, 40, kPalette, {}, Bytes({5, 0, 0, 0, 1, 3, 0, 1})},
       {blue, kBlack, c0, c0}},
      {"RLE8: an absolute run past the end of a row is cut there",
       {2, 2, 8, 1, 40, kPalette, {}, Bytes({0, 3, 1, 2, 3, 0, 0, 0, 2, 3, 0, 1})},
       {blue, blue, red, green}},
      {"RLE4: runs alternate the two nibbles; absolute nibbles",
       {5, 2, 4, 2, 40, kPalette, {}, Bytes({5, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1})},
       {blue, red, green, kBlack, kBlack, red, green, red, green, red}},
      {"RLE4: absolute runs of 3 nibbles take two bytes, of 5 three and a padding byte",
       {8, 2, 4, 2, 40, kPalette, {},
        Bytes({0, 3, 0x12, 0x30,              // 1 2 3: two bytes, even already
               0, 5, 0x12, 0x31, 0x20, 0,     // 1 2 3 1 2: three bytes and the padding
               0, 0, 8, 0x33, 0, 1})},        // top row: eight of index 3
       {blue, blue, blue, blue, blue, blue, blue, blue, red, green, blue, red, green, blue, red, green}},
      {"index beyond the palette is black",
       {3, 1, 8, 1, 40, {0x102030, 0xFF0000}, {}, Bytes({1, 1, 1, 2, 1, 200, 0, 1})},
       {red, kBlack, kBlack}},
      {"stream ends exactly when the last row is full",
       {2, 1, 8, 1, 40, kPalette, {}, Bytes({2, 2})},
       {green, green}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = AssembleBmp(c.parts);
    EXPECT_EQ(Loaded(dir, "page.bmp", bytes), c.expected);
    EXPECT_EQ(Loaded(dir, "again.bmp", bytes), c.expected) << "a second load gives the same pixels";
  }
}

TEST(BmpRunLength, RefusedWhenTheStreamDoesNotDefineThePicture) {
  TempFolder dir;
  const BmpParts whole{4, 2, 8, 1, 40, kPalette, {}, Bytes({4, 1, 0, 0, 4, 2, 0, 1})};
  BmpParts cut_off = whole;
  cut_off.pixels = Bytes({4, 1, 0, 0, 2, 2});  // the top row is never finished
  BmpParts absolute_cut_off = whole;
  absolute_cut_off.pixels = Bytes({4, 1, 0, 0, 0, 4, 1, 2});
  BmpParts jump_cut_off = whole;
  jump_cut_off.pixels = Bytes({4, 1, 0, 2, 1});
  BmpParts top_down = whole;
  top_down.height = -2;
  BmpParts rle8_for_4_bits = whole;
  rle8_for_4_bits.bits = 4;
  BmpParts rle4_for_8_bits = whole;
  rle4_for_8_bits.compression = 2;
  struct Case {
    const char* what;
    const BmpParts& parts;
  } cases[] = {
      {"stream cut off", cut_off},           {"absolute run cut off", absolute_cut_off},
      {"jump cut off", jump_cut_off},        {"top-down", top_down},
      {"RLE8 for 4-bit pixels", rle8_for_4_bits}, {"RLE4 for 8-bit pixels", rle4_for_8_bits},
  };
  for (const Case& c : cases) EXPECT_TRUE(Loaded(dir, "page.bmp", AssembleBmp(c.parts)).empty()) << c.what;
  EXPECT_EQ(Loaded(dir, "whole.bmp", AssembleBmp(whole)).size(), 8u) << "the same stream, whole, loads";

  // A stream said to start after the end of the file, with the palette of all 256
  // entries, which the file does not hold, before it.
  BmpParts all_colours = whole;
  all_colours.colours_used = 0;
  std::string beyond = AssembleBmp(all_colours);
  beyond[10] = '\x00';
  beyond[11] = '\x08';  // offset 2048
  EXPECT_TRUE(Loaded(dir, "beyond.bmp", beyond).empty()) << "stream beyond the end of the file";
}

struct LoadInChild {
  bool ran = false;
  bool loaded = false;
  long peak_growth_kib = 0;  // how much the load raised the child's peak resident size
};

// Loads a picture in a child process, so that the peak resident size it reports
// counts this load and nothing the test did before; a forked child's peak starts at
// what it holds when it starts.
LoadInChild LoadMeasured(const std::string& path) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const bool loaded = LoadPixmap(path) != nullptr;
    getrusage(RUSAGE_SELF, &after);
    const LoadInChild result{true, loaded, after.ru_maxrss - before.ru_maxrss};
    _exit(write(channel[1], &result, sizeof result) == sizeof result ? 0 : 1);
  }
  close(channel[1]);
  LoadInChild result;
  if (child < 0 || read(channel[0], &result, sizeof result) != sizeof result) result = {};
  close(channel[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return result;
}

// A file of 60 bytes may declare the largest picture taken, 8192 x 8192 (256 MiB of
// pixels). A stream cut off is refused before that picture is made; the same header
// with a complete stream, one that ends the picture at once, loads all black.
TEST(BmpRunLength, CutOffStreamCostsNoPicture) {
  TempFolder dir;
  constexpr long kPictureKiB = 8192L * 8192 * 4 / 1024;
  struct Case {
    const char* what;
    std::string stream;
    bool loaded;
  } cases[] = {
      {"one run, then the file ends", Bytes({255, 0}), false},
      {"the end of the picture at once", Bytes({0, 1}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = AssembleBmp({8192, 8192, 8, 1, 40, {0xFF0000}, {}, c.stream});
    ASSERT_EQ(file.size(), 60u);
    dir.Write("huge.bmp", file);
    const LoadInChild load = LoadMeasured(dir / "huge.bmp");
    ASSERT_TRUE(load.ran);
    EXPECT_EQ(load.loaded, c.loaded);
    if (c.loaded) {
      EXPECT_GT(load.peak_growth_kib, kPictureKiB / 2) << "the measure sees the picture";
    } else {
      EXPECT_LT(load.peak_growth_kib, kPictureKiB / 8) << "no picture was made";
    }
  }
  std::unique_ptr<Pixmap> black = LoadPixmap(dir / "huge.bmp");
  ASSERT_TRUE(black);
  EXPECT_EQ(black->width, 8192);
  EXPECT_TRUE(std::all_of(black->pixels.begin(), black->pixels.end(), [](uint32_t p) { return p == kBlack; }));
}

// Runs that fall outside the picture cost nothing: a stream of long runs past the end
// of a one-pixel row takes about as long as one of the same size made of short runs.
TEST(BmpRunLength, LongRunsOutsideThePictureCostNoMoreThanShortOnes) {
  TempFolder dir;
  const auto stream_of = [](int count) {
    std::string runs;
    for (int i = 0; i < (4 << 20); ++i) runs += static_cast<char>(count), runs += '\1';
    return AssembleBmp({1, 1, 8, 1, 40, kPalette, {}, runs + Bytes({0, 1})});
  };
  dir.Write("long.bmp", stream_of(255));
  dir.Write("short.bmp", stream_of(1));
  const auto fastest_load = [&](const std::string& name) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
      const auto start = std::chrono::steady_clock::now();
      std::unique_ptr<Pixmap> p = LoadPixmap(dir / name);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      EXPECT_TRUE(p && p->pixels == std::vector<uint32_t>{red});
      best = std::min(best, took.count());
    }
    return best;
  };
  const double long_runs = fastest_load("long.bmp"), short_runs = fastest_load("short.bmp");
  EXPECT_LT(long_runs, 4 * short_runs + 0.05) << long_runs << " s against " << short_runs << " s";
}

}  // namespace
