// The output step: start states, its two radio groups and its geometry.
#include <string>

#include "tests/support/wizard_fixture.h"
#include "tests/wizard/drive.h"

namespace {

using OutputStepTest = WizardTest;

TEST_F(OutputStepTest, StartStatesOnceTheFirstEventIsTaken) {
  // The image size stays empty until the wizard handles its first event. At the latest that event
  // is the timer's tick.
  EXPECT_EQ(TextFieldText(w.txt_image_size), "");  // nothing has set it yet
  HandleWizardEvent(w, WaitEvent());  // the timer's tick at the latest

  struct Field {
    Gadget* g;
    const char* text;
    bool enabled;
  };
  // The image size is shown greyed. Unchecking the footer drops it to "640x640", so the footer
  // accounts for 20 of the 660.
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
  // The separate mask box starts checked but greyed while PNG is chosen. The by-mesh box stays
  // greyed while no page split is chosen.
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
  // Choosing BMP enables the mask box and keeps its check, while the page mode radios stay as they
  // were.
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

  // Going back to PNG greys the mask box again without clearing it.
  Click(w, w.opt_png);
  EXPECT_EQ(ButtonState(w.opt_bmp), 0);
  EXPECT_TRUE(GadgetDisabled(w.chk_separate_mask));
  EXPECT_EQ(ButtonState(w.chk_separate_mask), 1);
}

TEST_F(OutputStepTest, UncheckingTheFooterShrinksTheImageAndKeepsTheText) {
  ChooseTab(w, w.tab_steps, kOutputTab);
  // Unchecking the footer greys its text field but keeps the text, so checking it again restores
  // the same footer.
  Click(w, w.chk_footer);
  EXPECT_EQ(TextFieldText(w.txt_image_size), "640x640");
  EXPECT_TRUE(GadgetDisabled(w.txt_footer));
  EXPECT_EQ(TextFieldText(w.txt_footer), "[TABLE] (C) [YEAR]  [PAGE] ");
}

TEST_F(OutputStepTest, ControlsSitAtTheirPlacesInTheirParents) {
  // The sixth value names the parent each place is measured in; the outline colour field sits one
  // pixel above its group's top.
  ExpectPlaces({
      {w.pnl_page, 5, 0, 290, 140, w.pnl_output},
      {w.pnl_final, 350, 0, 218, 140, w.pnl_output},
      {w.pnl_format, 0, 155, 260, 105, w.pnl_output},
      {w.pnl_pagemode, 0, 255, 400, 45, w.pnl_output},
      {w.txt_prefix, 350, 185, 218, 20, w.pnl_output},
      {w.btn_render, 5, 80, 200, 20, w.pnl_final},
      {w.txt_image_size, 105, 55, 65, 20, w.pnl_page},
      {w.txt_outline_rgb, 130, -1, 75, 16, w.pnl_format},
      {w.txt_png_level, 225, 44, 20, 16, w.pnl_format},
      {w.chk_pages_by_mesh, 5, 30, 400, 15, w.pnl_pagemode},
  });
  // The output panel must be at least large enough to hold the pagemode group, which ends at y
  // 300.
  EXPECT_GE(ClientWidth(w.pnl_output), 568);
  EXPECT_GE(ClientHeight(w.pnl_output), 300);
}

}  // namespace
