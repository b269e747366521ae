// Pixel images: BMP decoding into ARGB, refusal of broken or absurd files, and
// PNG encoding checked by decoding the file again with libpng.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/files/files.h"
#include "platform/image/pixmap.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/time_limit.h"

namespace {

uint32_t Sample(int x, int y) {
  return 0xff000000u | static_cast<uint32_t>(x * 40 + 1) << 16 | static_cast<uint32_t>(y * 50 + 2) << 8 |
         static_cast<uint32_t>(x * 7 + y * 11 + 3);
}

TEST(Pixmap, LoadsBmpRowsInPictureOrder) {
  TempFolder dir;
  dir.Write("bottom_up24.bmp", MakeBmp(5, 3, 24, false, Sample));  // 5 * 3 bytes: rows padded
  dir.Write("top_down32.bmp", MakeBmp(4, 2, 32, true, Sample));
  for (const char* name : {"bottom_up24.bmp", "top_down32.bmp"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<Pixmap> p = LoadPixmap(dir / name);
    ASSERT_TRUE(p);
    bool wide = std::string(name) == "bottom_up24.bmp";
    ASSERT_EQ(p->width, wide ? 5 : 4);
    ASSERT_EQ(p->height, wide ? 3 : 2);
    for (int y = 0; y < p->height; ++y)
      for (int x = 0; x < p->width; ++x) EXPECT_EQ(ReadPixel(*p, x, y), Sample(x, y)) << x << "," << y;
  }
}

// A page is opened by the bytes of its path, also where they are no UTF-8.
TEST(Pixmap, NameThatIsNoUtf8Loads) {
  TempFolder dir;
  dir.Write("lat\xe9.bmp", MakeBmp(2, 1, 24, false, Sample));
  std::unique_ptr<Pixmap> p = LoadPixmap(dir / "lat\xe9.bmp");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pixels, (std::vector<uint32_t>{Sample(0, 0), Sample(1, 0)}));
}

TEST(Pixmap, RefusesWhatCannotBeLoaded) {
  TempFolder dir;
  std::string good = MakeBmp(64, 64, 24, false, Sample);
  std::string wrong_magic = good;
  wrong_magic[1] = 'X';
  // A header claiming 100000 x 100000 pixels, with no pixel data behind it.
  std::string absurd = MakeBmp(1, 1, 24, false, Sample);
  memcpy(&absurd[18], "\xa0\x86\x01\x00\xa0\x86\x01\x00", 8);
  std::string zero_width = good;
  memset(&zero_width[18], 0, 4);

  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"empty.bmp", ""},
               {"header_only.bmp", good.substr(0, 30)},
               {"truncated.bmp", good.substr(0, good.size() - 1)},
               {"wrong_magic.bmp", wrong_magic},
               {"absurd.bmp", absurd},
               {"zero_width.bmp", zero_width},
               {"text.bmp", "this is no picture\n"}};
  for (const Case& c : cases) {
    dir.Write(c.name, c.bytes);
    EXPECT_FALSE(LoadPixmap(dir / c.name)) << c.name;
  }
  dir.MakeDir("folder.bmp");
  EXPECT_FALSE(LoadPixmap(dir / "folder.bmp"));
  // A pipe named like a page would block a reader forever.
  ASSERT_EQ(mkfifo((dir / "pipe.bmp").c_str(), 0600), 0);
  EXPECT_FALSE(LoadPixmap(dir / "pipe.bmp"));
  EXPECT_FALSE(LoadPixmap(dir / "missing.bmp"));
  EXPECT_FALSE(LoadPixmap(""));
}

// A load never waits for a FIFO's writer, also when the name came to name a FIFO
// after any check of it: a FIFO named like a page is refused at once, and while a
// name keeps changing between a page and a FIFO, each load gets the page or nothing.
TEST(Pixmap, FifoNamedLikeAPageIsRefusedAtOnce) {
  TempFolder dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  dir.Write("page", MakeBmp(3, 2, 24, false, Sample));
  ASSERT_EQ(link((dir / "fifo").c_str(), (dir / "pipe.bmp").c_str()), 0);
  EXPECT_EQ(RunWithin(std::chrono::seconds(10), [&] { return !LoadPixmap(dir / "pipe.bmp"); }), "done");

  ASSERT_EQ(link((dir / "page").c_str(), (dir / "changing.bmp").c_str()), 0);
  const std::string changing = RunWithin(std::chrono::seconds(20), [&] {
    std::atomic<bool> stop = false;
    std::thread swapper([&] {
      const std::string name = dir / "changing.bmp", next = dir / "next";
      for (int i = 0; !stop; ++i) {
        // The other file under the name in one step: linked beside it, renamed over it.
        const std::string other = dir / (i % 2 ? "page" : "fifo");
        if (link(other.c_str(), next.c_str()) == 0) rename(next.c_str(), name.c_str());
      }
    });
    int pages = 0, refused = 0;
    bool right = true;
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
         std::chrono::steady_clock::now() < end;) {
      std::unique_ptr<Pixmap> p = LoadPixmap(dir / "changing.bmp");
      p ? ++pages : ++refused;
      right = right && (!p || ReadPixel(*p, 2, 1) == Sample(2, 1));
    }
    stop = true;
    swapper.join();
    return right && pages > 0 && refused > 0;
  });
  EXPECT_EQ(changing, "done");
}

struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

Decoded DecodePng(const std::string& path) {
  Decoded d;
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return d;
  image.format = PNG_FORMAT_RGBA;
  d.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr)) return Decoded{};
  d.width = static_cast<int>(image.width);
  d.height = static_cast<int>(image.height);
  return d;
}

TEST(Pixmap, SavesRgbaPngAtEveryLevel) {
  TempFolder dir;
  std::unique_ptr<Pixmap> p = CreatePixmap(37, 23);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->pixels, std::vector<uint32_t>(37 * 23, 0u));
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x)
      WritePixel(*p, x, y, static_cast<uint32_t>((x * 7) & 0xff) << 24 | (Sample(x, y) & 0xffffff));
  WritePixel(*p, 36, 22, 0x01fe8000u);  // nearly transparent: must not be premultiplied

  for (int level : {0, 9}) {
    std::string path = dir / ("page" + std::to_string(level) + ".png");
    ASSERT_TRUE(SavePixmapPNG(*p, path, level));
    std::string bytes = ReadWholeFile(path);
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], 6) << "colour type RGBA";
    EXPECT_EQ(bytes[28], 0) << "interlace";
    Decoded d = DecodePng(path);
    ASSERT_EQ(d.width, 37);
    ASSERT_EQ(d.height, 23);
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x) {
        const uint8_t* px = &d.rgba[static_cast<size_t>(y * 37 + x) * 4];
        uint32_t argb = static_cast<uint32_t>(px[3]) << 24 | px[0] << 16 | px[1] << 8 | px[2];
        ASSERT_EQ(argb, ReadPixel(*p, x, y)) << "level " << level << " at " << x << "," << y;
      }
  }
  // The level reaches zlib: stored blocks are bigger; levels outside 0..9 are clamped.
  EXPECT_GT(ReadWholeFile(dir / "page0.png").size(), ReadWholeFile(dir / "page9.png").size());
  ASSERT_TRUE(SavePixmapPNG(*p, dir / "low.png", -4));
  ASSERT_TRUE(SavePixmapPNG(*p, dir / "high.png", 42));
  EXPECT_EQ(ReadWholeFile(dir / "low.png"), ReadWholeFile(dir / "page0.png"));
  EXPECT_EQ(ReadWholeFile(dir / "high.png"), ReadWholeFile(dir / "page9.png"));

  // What was saved loads back unchanged, alpha included.
  std::unique_ptr<Pixmap> back = LoadPixmap(dir / "page9.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, p->pixels);
}

TEST(Pixmap, FailedSaves) {
  TempFolder dir;
  std::unique_ptr<Pixmap> p = CreatePixmap(300, 300);
  ASSERT_TRUE(p);
  EXPECT_FALSE(SavePixmapPNG(*p, dir / "missing/page.png", 6));
  dir.MakeDir("folder.png");
  EXPECT_FALSE(SavePixmapPNG(*p, dir / "folder.png", 6));
  EXPECT_FALSE(SavePixmapPNG(Pixmap{}, dir / "empty.png", 6));
  EXPECT_FALSE(CreatePixmap(0, 5));
  // A file without write permission is left as it is, by root too.
  dir.Write("read_only.png", "old");
  chmod((dir / "read_only.png").c_str(), 0444);
  EXPECT_FALSE(SavePixmapPNG(*p, dir / "read_only.png", 6));
  EXPECT_EQ(dir.Read("read_only.png"), "old");
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  EXPECT_FALSE(SavePixmapPNG(*p, "/dev/full", 0));
}

// An error that libpng raises itself, not through a failed write (here: a picture
// wider than libpng's limit of a million pixels), fails the save, and the old page
// stays whole: what was begun never takes its place.
TEST(Pixmap, SaveThatLibpngAbandonsKeepsTheOldPage) {
  TempFolder dir;
  std::unique_ptr<Pixmap> small = CreatePixmap(3, 2);
  ASSERT_TRUE(small);
  ASSERT_TRUE(SavePixmapPNG(*small, dir / "page.png", 6));
  const std::string old_page = dir.Read("page.png");
  Pixmap too_wide;
  too_wide.width = 1000001;
  too_wide.height = 1;
  too_wide.pixels.assign(static_cast<size_t>(too_wide.width), 0xff102030u);

  EXPECT_FALSE(SavePixmapPNG(too_wide, dir / "page.png", 0));
  EXPECT_EQ(dir.Read("page.png"), old_page);
  std::vector<std::string> entries = ListDir(dir.path());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{".", "..", "page.png"}));
}

}  // namespace
