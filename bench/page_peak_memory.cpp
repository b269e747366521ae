// The peak memory of the PNG builder's work on one 4096x4096 page: load the colour
// page and its mask (24-bit BMPs, as the renderer leaves them), combine them into the
// mask's own pixels (the mask image becomes the page, so two page-sized images are
// held at once, not three), save that as PNG. A child process writes the two BMPs;
// the work runs in a fresh process of its own, which prints its peak resident size,
// so that neither the writing nor anything else this program did before counts.
//
//   build-*/bench/page_peak_memory
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "creator/output/page_combine.h"
#include "platform/platform.h"
#include "tests/support/bmp_writer.h"

namespace {

constexpr int kSide = 4096;

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // reported in KiB
}

// What the process holds now: before the work, the libraries it maps (its peak may
// still count the image it was started from).
double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Sprites on a flat background and their mask: black on the sprites, white around.
int WritePages(const std::string& dir) {
  const auto inside = [](int x, int y) { return (x / 64 + y / 64) % 3 != 0; };
  std::ofstream(dir + "/page.bmp", std::ios::binary) << MakeBmp(kSide, kSide, 24, false, [&](int x, int y) {
    return inside(x, y) ? static_cast<uint32_t>(x * 7 % 256) << 16 | static_cast<uint32_t>(y * 3 % 256) << 8 | 0x40u
                        : 0x203040u;
  });
  std::ofstream(dir + "/page_TMSK.bmp", std::ios::binary)
      << MakeBmp(kSide, kSide, 24, false, [&](int x, int y) { return inside(x, y) ? 0x0000FFu : 0xFF00FFu; });
  return 0;
}

int DoPageWork(const std::string& dir) {
  const double at_start = ResidentMiB();
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<Pixmap> colour = LoadPixmap(dir + "/page.bmp");
  std::unique_ptr<Pixmap> mask = LoadPixmap(dir + "/page_TMSK.bmp");
  if (!colour || !mask) {
    fprintf(stderr, "the pages do not load\n");
    return 1;
  }
  const auto loaded = std::chrono::steady_clock::now();
  std::unique_ptr<Pixmap> page = CombinePage(*colour, std::move(mask));
  if (!page || !SavePixmapPNG(*page, dir + "/page.png", 6)) {
    fprintf(stderr, "the page cannot be combined or saved\n");
    return 1;
  }
  const auto done = std::chrono::steady_clock::now();
  const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  printf("page work on %dx%d: load both %.0f ms, all %.0f ms\n", kSide, kSide, ms(loaded - start), ms(done - start));
  printf("peak resident size (ru_maxrss): %.1f MiB; resident before the work: %.1f MiB\n", PeakMiB(), at_start);
  return 0;
}

int WaitFor(pid_t child) {
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "--page-work") == 0) return DoPageWork(argv[2]);

  std::string dir = (std::filesystem::temp_directory_path() / "vx_peak_XXXXXX").string();
  if (!mkdtemp(dir.data())) return 1;
  pid_t writer = fork();
  if (writer == 0) _exit(WritePages(dir));
  int result = WaitFor(writer);
  if (result == 0) {
    pid_t worker = fork();
    if (worker == 0) {
      execl("/proc/self/exe", argv[0], "--page-work", dir.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    result = WaitFor(worker);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return result;
}
