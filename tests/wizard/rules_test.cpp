// The dependent-control rules: dependents follow their switch and keep their contents.
#include <gtest/gtest.h>

#include "creator/wizard/gadget_rules.h"
#include "tests/support/wizard_fixture.h"
#include "tests/wizard/drive.h"

namespace {

// Enabled is the opposite of GadgetDisabled, so the tests read as the user sees them.
class RulesTest : public WizardTest {
 protected:
  bool Enabled(Gadget* g) { return !GadgetDisabled(g); }
};

// At start the separate-mask box is disabled yet checked, every stage's value fields are disabled,
// and the fourth elevation option is the one selected.
TEST_F(RulesTest, StartStates) {
  EXPECT_FALSE(Enabled(w.chk_separate_mask));
  EXPECT_EQ(ButtonState(w.chk_separate_mask), 1);
  EXPECT_FALSE(Enabled(w.chk_pages_by_mesh));
  EXPECT_EQ(ButtonState(w.chk_pages_by_mesh), 0);
  EXPECT_TRUE(Enabled(w.chk_outline_avg));
  EXPECT_TRUE(Enabled(w.txt_outline_rgb));
  EXPECT_TRUE(Enabled(w.btn_outline_pick));
  EXPECT_TRUE(Enabled(w.txt_footer));
  for (int i = 0; i < kStageCount; ++i) {
    EXPECT_FALSE(Enabled(w.txt_shininess[i])) << i;
    EXPECT_FALSE(Enabled(w.txt_alpha[i])) << i;
    EXPECT_FALSE(Enabled(w.txt_override_offset[i])) << i;
    EXPECT_FALSE(Enabled(w.txt_override_camdist[i])) << i;
    EXPECT_EQ(w.stage_fx[i], "") << i;
  }
  for (Gadget* box : w.chk_orbit) EXPECT_TRUE(Enabled(box));
  EXPECT_FALSE(Enabled(w.txt_manual_orbits));
  EXPECT_EQ(TextFieldText(w.txt_orbits), "0,45,90,135,180,225,270,315 ");
  for (int k = 0; k < kElevationCount; ++k) EXPECT_EQ(ButtonState(w.opt_elevation[k]), k == 3 ? 1 : 0) << k;
}

// BMP enables the separate-mask box; unchecking it and then choosing PNG disables the box with its
// 0 state kept.
TEST_F(RulesTest, OutputSwitchesEnableTheirDependentsAndKeepTheirChecks) {
  ChooseTab(w, w.tab_steps, kOutputTab);
  Click(w, w.opt_bmp);
  EXPECT_TRUE(Enabled(w.chk_separate_mask));
  EXPECT_EQ(ButtonState(w.chk_separate_mask), 1);
  Click(w, w.chk_separate_mask);
  Click(w, w.opt_png);
  EXPECT_FALSE(Enabled(w.chk_separate_mask));
  EXPECT_EQ(ButtonState(w.chk_separate_mask), 0) << "disabling keeps the check as the user left it";

  // Pages by angle enables pages-by-mesh; checking it and choosing no pages disables it, still
  // checked.
  Click(w, w.opt_pages_by_angle);
  EXPECT_TRUE(Enabled(w.chk_pages_by_mesh));
  Click(w, w.chk_pages_by_mesh);
  Click(w, w.opt_pages_none);
  EXPECT_FALSE(Enabled(w.chk_pages_by_mesh));
  EXPECT_EQ(ButtonState(w.chk_pages_by_mesh), 1);
}

// The outline box governs the average box, the RGB field and the pick button; switched off and on
// again, they keep what was typed and checked.
TEST_F(RulesTest, OutlineOffDisablesItsThreeControlsWhichKeepTheirContents) {
  ChooseTab(w, w.tab_steps, kOutputTab);
  Click(w, w.chk_outline_avg);
  Type(w, w.txt_outline_rgb, "9,8,7");
  Click(w, w.chk_outline);
  for (Gadget* g : {w.chk_outline_avg, w.txt_outline_rgb, w.btn_outline_pick}) EXPECT_FALSE(Enabled(g));
  EXPECT_EQ(ButtonState(w.chk_outline_avg), 1);
  EXPECT_EQ(TextFieldText(w.txt_outline_rgb), "9,8,7");
  Click(w, w.chk_outline);
  for (Gadget* g : {w.chk_outline_avg, w.txt_outline_rgb, w.btn_outline_pick}) EXPECT_TRUE(Enabled(g));
}

TEST_F(RulesTest, FooterOffKeepsItsText) {
  ChooseTab(w, w.tab_steps, kOutputTab);
  const std::string footer = TextFieldText(w.txt_footer);
  Click(w, w.chk_footer);
  EXPECT_FALSE(Enabled(w.txt_footer));
  EXPECT_EQ(TextFieldText(w.txt_footer), footer);
}

// Stage tab 3 is shown so that its own boxes can be clicked; the other stages' fields must stay
// disabled.
TEST_F(RulesTest, AStageSwitchEnablesOnlyItsOwnField) {
  ChooseTab(w, w.tab_steps, kInputTab);
  ChooseTab(w, w.tab_stages, 3);
  Click(w, w.chk_alpha[3]);
  Click(w, w.chk_override[3]);
  for (int i = 0; i < kStageCount; ++i) {
    EXPECT_EQ(Enabled(w.txt_alpha[i]), i == 3) << i;
    EXPECT_EQ(Enabled(w.txt_override_offset[i]), i == 3) << i;
    EXPECT_EQ(Enabled(w.txt_override_camdist[i]), i == 3) << i;
    EXPECT_FALSE(Enabled(w.txt_shininess[i])) << i;
  }
}

// Boxes set without an action (as a script read sets them) are brought in line by the
// next pass, whichever switch runs it.
struct PassTrigger {
  // The name becomes the test name, the control is the switch clicked, and the tab is the step
  // page it lies on.
  const char* name;
  Gadget* Wizard::*control;
  int tab;
};

class RulesPassTest : public RulesTest, public ::testing::WithParamInterface<PassTrigger> {};

// Boxes set directly run no rule; the click then rebuilds stage 2's effect text from its two
// boxes, inserts orbit 15 in ascending order in front of 45 (keeping the trailing blank), and
// enables stage 6's shininess field.
TEST_P(RulesPassTest, RebuildsEffectTextsAndOrbitList) {
  SetButtonState(w.chk_fullbright[2], 1);
  SetButtonState(w.chk_backfaces[2], 1);
  SetButtonState(w.chk_orbit[1], 1);
  SetButtonState(w.chk_shininess[6], 1);
  ChooseTab(w, w.tab_steps, GetParam().tab);
  Click(w, w.*GetParam().control);
  EXPECT_EQ(w.stage_fx[2], "+1++16+");
  EXPECT_EQ(TextFieldText(w.txt_orbits), "0,15,45,90,135,180,225,270,315 ");
  EXPECT_TRUE(Enabled(w.txt_shininess[6]));
}

INSTANTIATE_TEST_SUITE_P(Switches, RulesPassTest,
                         ::testing::Values(PassTrigger{"Dither16", &Wizard::chk_dither16, kRenderTab},
                                           PassTrigger{"Bits16", &Wizard::opt_16bit, kRenderTab},
                                           PassTrigger{"Bits32", &Wizard::opt_32bit, kRenderTab},
                                           PassTrigger{"Mipmap", &Wizard::chk_mipmap, kRenderTab},
                                           PassTrigger{"Footer", &Wizard::chk_footer, kOutputTab},
                                           PassTrigger{"Outline", &Wizard::chk_outline, kOutputTab},
                                           PassTrigger{"PagesNone", &Wizard::opt_pages_none, kOutputTab}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fullbright is set directly, and neither camera switch runs a pass, so stage 0's effect text
// stays empty.
TEST_F(RulesTest, CameraSwitchesWithoutARuleRunNothing) {
  SetButtonState(w.chk_fullbright[0], 1);
  ChooseTab(w, w.tab_steps, kCameraTab);
  Click(w, w.chk_clockwise);
  Click(w, w.chk_orthographic);
  EXPECT_EQ(w.stage_fx[0], "");
}

// The alpha-blend box on stage 8 is set without an action; the click on stage 0 still rebuilds
// stage 8's text too, and each box adds its own "+n+" code.
TEST_F(RulesTest, AnEffectBoxRebuildsEveryStagesText) {
  SetButtonState(w.chk_alphablend[8], 1);
  ChooseTab(w, w.tab_steps, kInputTab);
  Click(w, w.chk_vertexcolors[0]);
  Click(w, w.chk_flatshaded[0]);
  EXPECT_EQ(w.stage_fx[0], "+2++4+");
  EXPECT_EQ(w.stage_fx[8], "+32+");
}

}  // namespace
