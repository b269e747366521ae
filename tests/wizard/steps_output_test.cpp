// The output step: start states, its two radio groups and its geometry.
#include <string>

#include "tests/support/wizard_fixture.h"
#include "tests/wizard/drive.h"

namespace {

using OutputStepTest = WizardTest;

TEST_F(OutputStepTest, StartStatesOnceTheFirstEventIsTaken) {
  EXPECT_EQ(TextFieldText(w.txt_image_size), "");  // nothing has set it yet
  HandleWizardEvent(w, WaitEvent());  // the timer's tick at the latest

  struct Field {
    Gadget* g;
    const char* text;
    bool enabled;
  };
  const Field fields[] = {
      {w.txt_sprite_w, "128", true},
      {w.txt_sprite_h, "128", true},
      {w.txt_table_cols, "5", true},
      {w.txt_table_rows, "5", true},
      {w.txt_image_size, "640x660", false},
      {w.txt_footer, "[TABLE] (C) [YEAR]  [PAGE] ", true},
      {w.txt_outline_rgb, "3,3,3", true},
      {w.txt_png_level, "5", true},
      {w.txt_prefix, "", true},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(TextFieldText(f.g), f.text);
    EXPECT_EQ(!GadgetDisabled(f.g), f.enabled);
  }

  struct Button {
    Gadget* g;
    int state;
    bool enabled;
  };
  const Button buttons[] = {
      {w.chk_footer, 1, true},         {w.chk_outline, 1, true},     {w.chk_outline_avg, 0, true},
      {w.opt_png, 1, true},            {w.opt_bmp, 0, true},         {w.chk_separate_mask, 1, false},
      {w.opt_pages_none, 1, true},     {w.opt_pages_by_angle, 0, true}, {w.chk_pages_by_mesh, 0, false},
  };
  for (const Button& b : buttons) {
    SCOPED_TRACE(GadgetText(b.g));
    EXPECT_EQ(ButtonState(b.g), b.state);
    EXPECT_EQ(!GadgetDisabled(b.g), b.enabled);
  }
  EXPECT_FALSE(GadgetDisabled(w.btn_outline_pick));
  EXPECT_TRUE(GadgetHidden(w.pnl_output));
}

// Each plain panel is a radio group of its own: a click in one leaves the other alone.
TEST_F(OutputStepTest, FormatAndPageModeAreSeparateRadioGroups) {
  ChooseTab(w, w.tab_steps, kOutputTab);
  Click(w, w.opt_bmp);
  EXPECT_EQ(ButtonState(w.opt_bmp), 1);
  EXPECT_EQ(ButtonState(w.opt_png), 0);
  EXPECT_EQ(ButtonState(w.opt_pages_none), 1);
  EXPECT_FALSE(GadgetDisabled(w.chk_separate_mask));
  EXPECT_EQ(ButtonState(w.chk_separate_mask), 1);

  Click(w, w.opt_pages_by_angle);
  EXPECT_EQ(ButtonState(w.opt_pages_by_angle), 1);
  EXPECT_EQ(ButtonState(w.opt_pages_none), 0);
  EXPECT_EQ(ButtonState(w.opt_bmp), 1);
  EXPECT_FALSE(GadgetDisabled(w.chk_pages_by_mesh));

  Click(w, w.opt_png);
  EXPECT_EQ(ButtonState(w.opt_bmp), 0);
  EXPECT_TRUE(GadgetDisabled(w.chk_separate_mask));
  EXPECT_EQ(ButtonState(w.chk_separate_mask), 1);
}

TEST_F(OutputStepTest, UncheckingTheFooterShrinksTheImageAndKeepsTheText) {
  ChooseTab(w, w.tab_steps, kOutputTab);
  Click(w, w.chk_footer);
  EXPECT_EQ(TextFieldText(w.txt_image_size), "640x640");
  EXPECT_TRUE(GadgetDisabled(w.txt_footer));
  EXPECT_EQ(TextFieldText(w.txt_footer), "[TABLE] (C) [YEAR]  [PAGE] ");
}

TEST_F(OutputStepTest, ControlsSitAtTheirPlacesInTheirParents) {
  struct Place {
    Gadget* g;
    Gadget* parent;
    int x, y, width, height;
  };
  const Place places[] = {
      {w.pnl_page, w.pnl_output, 5, 0, 290, 140},
      {w.pnl_final, w.pnl_output, 350, 0, 218, 140},
      {w.pnl_format, w.pnl_output, 0, 155, 260, 105},
      {w.pnl_pagemode, w.pnl_output, 0, 255, 400, 45},
      {w.txt_prefix, w.pnl_output, 350, 185, 218, 20},
      {w.btn_render, w.pnl_final, 5, 80, 200, 20},
      {w.txt_image_size, w.pnl_page, 105, 55, 65, 20},
      {w.txt_outline_rgb, w.pnl_format, 130, -1, 75, 16},
      {w.txt_png_level, w.pnl_format, 225, 44, 20, 16},
      {w.chk_pages_by_mesh, w.pnl_pagemode, 5, 30, 400, 15},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(GadgetText(p.g));
    EXPECT_EQ(GadgetGroup(p.g), p.parent);
    EXPECT_EQ(GadgetX(p.g), p.x);
    EXPECT_EQ(GadgetY(p.g), p.y);
    EXPECT_EQ(GadgetWidth(p.g), p.width);
    EXPECT_EQ(GadgetHeight(p.g), p.height);
  }
  EXPECT_GE(ClientWidth(w.pnl_output), 568);
  EXPECT_GE(ClientHeight(w.pnl_output), 300);
}

}  // namespace
