// The render settings step: start states, the two text areas and the depth radios.
#include <string>

#include "tests/support/wizard_fixture.h"
#include "tests/wizard/drive.h"

namespace {

using RenderStepTest = WizardTest;

TEST_F(RenderStepTest, StartStatesAndEveryControlEnabled) {
  struct Box {
    Gadget* g;
    int state;
  };
  // The render step starts in 32-bit mode, with dithering and the colour filter on.
  const Box boxes[] = {
      {w.opt_32bit, 1},     {w.opt_16bit, 0},       {w.chk_dither16, 1},       {w.chk_color_filter, 1},
      {w.chk_png_alpha, 0}, {w.chk_bmp_mask, 0},    {w.chk_mipmap, 0},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(GadgetText(b.g));
    EXPECT_EQ(ButtonState(b.g), b.state);
  }
  // The background colour starts as 0,0,255.
  EXPECT_EQ(TextFieldText(w.txt_bg_r), "0");
  EXPECT_EQ(TextFieldText(w.txt_bg_g), "0");
  EXPECT_EQ(TextFieldText(w.txt_bg_b), "255");
  for (Gadget* g : {w.opt_32bit, w.opt_16bit, w.chk_dither16, w.chk_color_filter, w.chk_png_alpha, w.chk_bmp_mask,
                    w.chk_mipmap, w.txt_bg_r, w.txt_bg_g, w.txt_bg_b, w.btn_bg_pick, w.btn_light_wizard,
                    w.txt_lights, w.txt_texfilters}) {
    EXPECT_FALSE(GadgetDisabled(g)) << GadgetText(g);
  }
  EXPECT_TRUE(GadgetHidden(w.pnl_render));
}

TEST_F(RenderStepTest, TextAreasHoldTheirStartTextsInBlack) {
  // The texts are compared exactly, including the trailing space and the final newline.
  EXPECT_EQ(TextAreaText(w.txt_texfilters), "# eg :' texturefilter = filename,filter' \n");
  EXPECT_EQ(TextAreaText(w.txt_lights),
            "#eg. Light=type,R,G,B,X,Y,Z\n"
            "\n"
            "AmbientLight=160,160,160\n"
            "Light=1,255,255,255,-125,151,-41\n");
  // Only the first character's colour is checked.
  EXPECT_EQ(TextAreaCharColor(w.txt_lights, 0), 0x000000);
  EXPECT_EQ(TextAreaCharColor(w.txt_texfilters, 0), 0x000000);
}

TEST_F(RenderStepTest, ClickOnADepthRadioClearsItsPartnerButSetButtonStateDoesNot) {
  ChooseTab(w, w.tab_steps, kRenderTab);
  // A click on either depth radio clears the other. Dithering stays checked and enabled in both
  // modes.
  Click(w, w.opt_16bit);
  EXPECT_EQ(ButtonState(w.opt_16bit), 1);
  EXPECT_EQ(ButtonState(w.opt_32bit), 0);
  EXPECT_EQ(ButtonState(w.chk_dither16), 1);
  EXPECT_FALSE(GadgetDisabled(w.chk_dither16));

  Click(w, w.opt_32bit);
  EXPECT_EQ(ButtonState(w.opt_16bit), 0);
  EXPECT_EQ(ButtonState(w.opt_32bit), 1);
  EXPECT_EQ(ButtonState(w.chk_dither16), 1);
  EXPECT_FALSE(GadgetDisabled(w.chk_dither16));

  // Setting the state from code changes only the one button, so both radios read 1 afterwards, and
  // no event is queued.
  SetButtonState(w.opt_16bit, 1);  // the program's own setting touches one button
  EXPECT_EQ(ButtonState(w.opt_16bit), 1);
  EXPECT_EQ(ButtonState(w.opt_32bit), 1);
  EXPECT_EQ(PollEvent(), 0);
}

TEST_F(RenderStepTest, GroupsAndLightsAreaSitInTheirParents) {
  // The three groups share y 20. The lights area fills its group below a 20-pixel strip.
  ExpectPlaces({
      {w.pnl_hardware, 5, 20, 100, 100},
      {w.pnl_lights, 130, 20, 315, 100},
      {w.pnl_background, 470, 20, 130, 100},
      {w.txt_lights, 0, 20, ClientWidth(w.pnl_lights), ClientHeight(w.pnl_lights) - 20},
      {w.txt_texfilters, 250, 145, 195, 130},
      {w.opt_32bit, 1, 15, 80, 15},
      {w.opt_16bit, 1, 30, 80, 15},
      {w.btn_bg_pick, 20, 50, 85, 20},
  });
  // The render panel must reach at least x 600, where the background group ends, and y 275, where
  // the texture filter area ends.
  EXPECT_GE(ClientWidth(w.pnl_render), 600);
  EXPECT_GE(ClientHeight(w.pnl_render), 275);
}

}  // namespace
