// Canvases: tinted pictures, text placed by its top, nothing shown before Flip.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/gui/gui.h"
#include "tests/support/temp_folder.h"

namespace {

class CanvasTest : public ::testing::Test {
 protected:
  // Each test gets a fresh window with a 100x60 back-buffered canvas. TearDown frees whatever
  // window win holds at the end, which may be a replacement.
  void SetUp() override {
    win = CreateWindow("canvas", 10, 10, 200, 150, Desktop(), WINDOW_TITLEBAR);
    canvas = CreateCanvas(0, 0, 100, 60, win, GRAPHICS_BACKBUFFER);
  }
  void TearDown() override { FreeGadget(win); }

  // Writes a picture file and loads it as a drawable image.
  std::unique_ptr<Image> Picture(const QImage& picture) {
    // Every call writes the same picture.png, so each picture replaces the one before. The Latin-1
    // test copies that file under a new name.
    std::string path = folder / "picture.png";
    EXPECT_TRUE(picture.save(QString::fromStdString(path)));
    return LoadImage(path);
  }

  TempFolder folder;
  Gadget* win = nullptr;
  Gadget* canvas = nullptr;
};

TEST_F(CanvasTest, PictureIsTintedAndShownOnlyAfterFlip) {
  QImage picture(2, 1, QImage::Format_ARGB32);
  picture.setPixel(0, 0, qRgba(200, 100, 50, 255));
  picture.setPixel(1, 0, qRgba(10, 20, 30, 0));  // transparent: the canvas shows through
  auto image = Picture(picture);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(ImageWidth(*image), 2);
  EXPECT_EQ(ImageHeight(*image), 1);

  uint32_t before = CanvasPixel(canvas, 5, 5);
  SetGraphics(canvas);
  SetColor(128, 255, 0);
  DrawImage(*image, 5, 5);
  EXPECT_EQ(CanvasPixel(canvas, 5, 5), before) << "drawn to the back buffer only";
  Flip();
  EXPECT_EQ(CanvasPixel(canvas, 5, 5), 0xFF646400u);  // 200*128/255, 100*255/255, 50*0/255
  EXPECT_EQ(CanvasPixel(canvas, 6, 5), before);

  // Nothing is cleared: a later drawing keeps the earlier one.
  SetColor(255, 255, 255);
  DrawImage(*image, 20, 20);
  Flip();
  EXPECT_EQ(CanvasPixel(canvas, 5, 5), 0xFF646400u);
  // A white tint leaves the colour as stored: 200, 100, 50 is C8, 64, 32.
  EXPECT_EQ(CanvasPixel(canvas, 20, 20), 0xFFC86432u);
}

// Drawing after the current canvas was freed goes nowhere, and harms nothing.
TEST_F(CanvasTest, FreedCanvasTakesNoMoreDrawing) {
  SetGraphics(canvas);
  FreeGadget(win);
  win = CreateWindow("another", 10, 10, 200, 150, Desktop(), WINDOW_TITLEBAR);
  DrawText("after", 1, 1);
  Flip();
  // This canvas is made after the drawing into the freed canvas. It is never chosen by
  // SetGraphics, so the second DrawText must not reach it either.
  Gadget* other = CreateCanvas(0, 0, 100, 60, win, GRAPHICS_BACKBUFFER);
  const uint32_t untouched = CanvasPixel(other, 2, 2);
  DrawText("after", 1, 1);
  Flip();
  EXPECT_EQ(CanvasPixel(other, 2, 2), untouched) << "drawn on a canvas never chosen";
}

TEST_F(CanvasTest, TextIsPlacedByItsTop) {
  QImage black(100, 60, QImage::Format_ARGB32);
  black.fill(qRgba(0, 0, 0, 255));
  auto background = Picture(black);
  ASSERT_NE(background, nullptr);
  SetGraphics(canvas);
  SetColor(255, 255, 255);
  DrawImage(*background, 0, 0);
  SetColor(0, 255, 0);
  DrawText("MMMM", 10, 20);
  Flip();
  // Every pixel that is not black must be pure green, with no blended edges. The first and last
  // such rows give the text's top and bottom.
  int top = -1, bottom = -1;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) {
      uint32_t pixel = CanvasPixel(canvas, x, y);
      if (pixel == 0xFF000000u) continue;
      EXPECT_EQ(pixel, 0xFF00FF00u) << "text pixels are solid, in the colour: " << x << "," << y;
      if (top < 0) top = y;
      bottom = y;
    }
  ASSERT_GE(top, 0) << "no text drawn";
  EXPECT_GE(top, 20);
  EXPECT_LE(top, 24) << "the first row of a capital lies just below the given top";
  EXPECT_LE(bottom, 20 + 14);
}

TEST_F(CanvasTest, MissingPictureLoadsAsNothing) {
  EXPECT_EQ(LoadImage(folder / "missing.png"), nullptr);
  folder.Write("broken.png", "not a picture");
  EXPECT_EQ(LoadImage(folder / "broken.png"), nullptr);
}

// A picture is opened by the bytes of its path, also where they are no UTF-8.
TEST_F(CanvasTest, PictureNamedInLatin1Loads) {
  ASSERT_TRUE(Picture(QImage(3, 2, QImage::Format_ARGB32)));
  // The 0xe9 byte makes the name invalid as UTF-8, so the load must use the path's bytes as given.
  folder.Write("log\xe9.png", folder.Read("picture.png"));
  std::unique_ptr<Image> image = LoadImage(folder / "log\xe9.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(ImageWidth(*image), 3);
  EXPECT_EQ(ImageHeight(*image), 2);
}

}  // namespace
