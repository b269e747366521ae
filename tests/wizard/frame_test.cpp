// The frame: title, top buttons, step tabs and pages, banner fade-in.
#include <gtest/gtest.h>

#include "creator/wizard/frame.h"
#include "tests/support/wizard_fixture.h"
#include "tests/wizard/drive.h"

namespace {

using FrameTest = WizardTest;

// The buttons are 2 pixels apart, except Save and "as", which share one 124-pixel slot (99 + 25):
// 0+124+2 gives 126, 126+124+2 gives 252, 252+99 gives 351, and 351+25+2 gives 378.
TEST_F(FrameTest, TitleAndTopButtonsFollowTheWidthRule) {
  EXPECT_EQ(GadgetText(w.win_main), "Vexlarin Script Creator VE1.0:R2026.12");
  ASSERT_EQ(ClientWidth(w.win_main), 634);
  ExpectPlaces({
      {w.btn_help, 0, 75, 124, 20},
      {w.btn_load, 126, 75, 124, 20},
      {w.btn_save, 252, 75, 99, 20},
      {w.btn_saveas, 351, 75, 25, 20},
      {w.btn_website, 378, 75, 124, 20},
  });
  EXPECT_EQ(GadgetText(w.btn_help), "Help !");
  EXPECT_EQ(GadgetText(w.btn_load), "Load");
  EXPECT_EQ(GadgetText(w.btn_save), "Save");
  EXPECT_EQ(GadgetText(w.btn_saveas), "as");
  EXPECT_EQ(GadgetText(w.btn_website), "Website");
}

// The tab strip reaches 10 pixels below the client area; the banner past its right edge.
TEST_F(FrameTest, FrameAndProgressWindowControlsSitInTheirParents) {
  // The welcome page is inset by 5 pixels on each side of the tab strip's client area, and by 20
  // in height.
  ExpectPlaces({
      {w.win_main, 100, 100, 640, 500},
      {w.cnv_banner, 0, 0, 640, 70, w.win_main},
      {w.tab_steps, 0, 100, ClientWidth(w.win_main), ClientHeight(w.win_main) - 90, w.win_main},
      {w.pnl_welcome, 5, 5, ClientWidth(w.tab_steps) - 10, ClientHeight(w.tab_steps) - 20, w.tab_steps},
      {w.win_builder, 350, 200, 400, 100},
      {w.bar_total, 10, 10, 380, 20, w.win_builder},
      {w.bar_page, 10, 35, 380, 20, w.win_builder},
      {w.lbl_builder, 75, 60, 330, 15, w.win_builder},
      {w.btn_builder_cancel, 10, 60, 60, 15, w.win_builder},
  });
}

TEST_F(FrameTest, StepTabsInOrderWithWelcomeSelectedAndShown) {
  // There are five step tabs, in the order of the StepTab values.
  ASSERT_EQ(CountGadgetItems(w.tab_steps), 5);
  EXPECT_EQ(SelectedGadgetItem(w.tab_steps), 0);
  EXPECT_FALSE(GadgetHidden(w.pnl_welcome));
  for (Gadget* page : {w.pnl_input, w.pnl_camera, w.pnl_render, w.pnl_output}) EXPECT_TRUE(GadgetHidden(page));
}

TEST_F(FrameTest, ShowStepFollowsTheTabTheUserChose) {
  Gadget* const pages[5] = {w.pnl_welcome, w.pnl_input, w.pnl_camera, w.pnl_render, w.pnl_output};
  // The order 2, 4, 1, 3, 0 visits each tab once, so every page is checked after a different page
  // was shown.
  for (int tab : {2, 4, 1, 3, 0}) {
    ChooseTab(w, w.tab_steps, tab);
    EXPECT_EQ(SelectedGadgetItem(w.tab_steps), tab);
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(GadgetHidden(pages[k]), k != tab) << "tab " << tab << ", page " << k;
  }
}

TEST_F(FrameTest, ShowStepNeverChangesTheSelection) {
  ChooseTab(w, w.tab_steps, kRenderTab);
  // Called directly, ShowStep shows the page of the tab already selected and does not move the
  // selection.
  ShowStep(w);
  EXPECT_EQ(SelectedGadgetItem(w.tab_steps), kRenderTab);
  EXPECT_FALSE(GadgetHidden(w.pnl_render));
}

// The tint starts at 0 and rises by 0.5 per call, and the int cast truncates it: calls 1 to 4 give
// 0.5, 1.0, 1.5 and 2.0, read as 0, 1, 1 and 2.
TEST_F(FrameTest, BannerTintRisesByHalfAStepPerCallUpTo255) {
  ASSERT_EQ(w.logo_r, 0.0f);
  const int expected_after[] = {0, 1, 1, 2};
  for (int call = 0; call < 4; ++call) {
    AnimateCanvases(w);
    EXPECT_EQ(static_cast<int>(w.logo_r), expected_after[call]) << "call " << call + 1;
    EXPECT_EQ(w.logo_g, w.logo_r);
    EXPECT_EQ(w.logo_b, w.logo_r);
  }
  // After 509 calls the tint is 254.5, read as 254; the 510th call reaches 255, and further calls
  // keep it there.
  for (int call = 4; call < 509; ++call) AnimateCanvases(w);
  EXPECT_EQ(static_cast<int>(w.logo_r), 254);
  AnimateCanvases(w);
  EXPECT_EQ(w.logo_r, 255.0f);
  for (int call = 0; call < 20; ++call) AnimateCanvases(w);
  EXPECT_EQ(w.logo_r, 255.0f);
  EXPECT_EQ(w.logo_b, 255.0f);
}

// A pixel of the logo where it is opaque, so the canvas shows exactly the tinted picture.
bool OpaqueLogoPixel(const Pixmap& logo, int& x, int& y) {
  for (y = 0; y < logo.height; ++y)
    for (x = 0; x < logo.width; ++x) {
      const uint32_t p = ReadPixel(logo, x, y);
      if ((p >> 24) == 0xFF && (p & 0xFFFFFF) != 0) return true;
    }
  return false;
}

TEST_F(FrameTest, LogoFadesInFromBlack) {
  std::unique_ptr<Pixmap> logo = LoadPixmap(folder / "gfx/logo.png");
  ASSERT_TRUE(logo);
  int x = 0, y = 0;
  ASSERT_TRUE(OpaqueLogoPixel(*logo, x, y));
  AnimateCanvases(w);
  // One call leaves the tint at 0.5, which draws the pixel black.
  EXPECT_EQ(CanvasPixel(w.cnv_banner, x, y) & 0xFFFFFF, 0u) << "tint 0 draws black";
  // After 510 calls in all, the tint is 255 and the pixel shows the logo's own colour.
  for (int call = 1; call < 510; ++call) AnimateCanvases(w);
  EXPECT_EQ(CanvasPixel(w.cnv_banner, x, y) & 0xFFFFFF, ReadPixel(*logo, x, y) & 0xFFFFFF);
}

// This test builds its own folder without a gfx folder, so no logo loads; it frees its wizard
// itself.
TEST(FrameWithoutPictures, MissingPicturesLeaveTheirCanvasesUndrawn) {
  TempFolder folder;
  folder.Write("renderer/version.dat", "1\n2\n");
  ChangeDir(folder.path());
  Wizard w;
  ASSERT_TRUE(StartWizard(w, folder.path()));
  EXPECT_EQ(w.img_logo, nullptr);
  for (int call = 0; call < 3; ++call) AnimateCanvases(w);
  // Three calls raise the tint to 1.5, which is read as 1.
  EXPECT_EQ(static_cast<int>(w.logo_r), 1) << "the tint goes on rising";
  FreeWizard(w);
}

}  // namespace
