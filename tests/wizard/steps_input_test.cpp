// The input step: ten alike stage sets, the stage tabs and ShowStage.
#include <string>
#include <vector>

#include "creator/wizard/steps.h"
#include "tests/support/wizard_fixture.h"
#include "tests/wizard/drive.h"

namespace {

using InputStepTest = WizardTest;

using StageControl = PerStage<Gadget*> Wizard::*;

struct FieldStart {
  StageControl field;
  const char* text;
  bool enabled;
};

// The start text and state of every text field of a stage set.
const FieldStart kFieldStarts[] = {
    {&Wizard::txt_mesh, "Click .. to browse ===>", true},
    {&Wizard::txt_anim_seq, "0", true},
    {&Wizard::txt_anim_from, "0", true},
    {&Wizard::txt_anim_to, "AUTO", true},
    {&Wizard::txt_anim_step, "1", true},
    {&Wizard::txt_rgb, "255,255,255", true},
    {&Wizard::txt_tex2, "Click .. to browse ===>", true},
    {&Wizard::txt_shininess, "1.0", false},
    {&Wizard::txt_alpha, "0.5", false},
    {&Wizard::txt_override_offset, "0,0,0", false},
    {&Wizard::txt_override_camdist, "250,0.005", false},
};

// Every stage's check boxes start unchecked and enabled.
const StageControl kCheckBoxes[] = {
    &Wizard::chk_tex2_uv,    &Wizard::chk_shininess, &Wizard::chk_fullbright, &Wizard::chk_vertexcolors,
    &Wizard::chk_flatshaded, &Wizard::chk_backfaces, &Wizard::chk_alphablend, &Wizard::chk_alpha,
    &Wizard::chk_swapzy,     &Wizard::chk_flipmesh,  &Wizard::chk_wireframe,  &Wizard::chk_override,
};

// There must be one stage tab per stage, and choosing tab n must show stage n.
TEST_F(InputStepTest, EveryStageShownThroughItsTabStartsAlike) {
  EXPECT_EQ(CountGadgetItems(w.tab_stages), kStageCount);
  ChooseTab(w, w.tab_steps, kInputTab);
  for (int stage = 0; stage < kStageCount; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    ChooseTab(w, w.tab_stages, stage);
    EXPECT_EQ(VisibleStage(w), stage);

    for (const FieldStart& f : kFieldStarts) {
      // Picks the member through the pointer, then that stage's gadget from it.
      Gadget* field = (w.*f.field)[stage];
      EXPECT_EQ(TextFieldText(field), f.text);
      // Enabled is compared as the opposite of disabled. The shininess, alpha and override fields
      // start greyed.
      EXPECT_EQ(!GadgetDisabled(field), f.enabled) << f.text;
    }
    for (StageControl box : kCheckBoxes) {
      EXPECT_EQ(ButtonState((w.*box)[stage]), 0);
      EXPECT_FALSE(GadgetDisabled((w.*box)[stage]));
    }
    EXPECT_EQ(CountGadgetItems(w.cmb_blend[stage]), 3);
    EXPECT_EQ(SelectedGadgetItem(w.cmb_blend[stage]), 0);  // "Alpha"
    EXPECT_EQ(CountGadgetItems(w.cmb_texblend[stage]), 6);
    EXPECT_EQ(SelectedGadgetItem(w.cmb_texblend[stage]), 2);  // "Mult"
    EXPECT_EQ(w.stage_fx[stage], "");
    // Each stage's controls live on that stage's own panel.
    EXPECT_EQ(GadgetGroup(w.txt_mesh[stage]), w.pnl_stage[stage]);
  }
}

TEST_F(InputStepTest, StartShowsTheFirstStageWithItsTabSelected) {
  EXPECT_EQ(SelectedGadgetItem(w.tab_stages), 0);
  EXPECT_EQ(VisibleStage(w), 0);
  EXPECT_TRUE(GadgetHidden(w.pnl_input));  // the welcome page is the one shown
}

// The cases run one after another on the same wizard without a reset. An out-of-range stage, 10 or
// -1, after stage 4 leaves no stage visible, so the earlier panel is hidden. In every case both
// tab controls stay at item 0.
TEST_F(InputStepTest, ShowStageShowsOnlyThatPanelAndSelectsNoTab) {
  struct Case {
    std::vector<int> calls;
    int visible;
  };
  const Case cases[] = {
      {{3}, 3},
      {{3, 3}, 3},  // the panel already shown stays shown
      {{0}, 0},
      {{9}, 9},
      {{4, 10}, -1},
      {{4, -1}, -1},
  };
  // The trace names only the last call, since that call decides what is visible.
  for (const Case& c : cases) {
    SCOPED_TRACE("last call " + std::to_string(c.calls.back()));
    for (int stage : c.calls) ShowStage(w, stage);
    EXPECT_EQ(VisibleStage(w), c.visible);
    EXPECT_EQ(SelectedGadgetItem(w.tab_stages), 0);
    EXPECT_EQ(SelectedGadgetItem(w.tab_steps), 0);
  }
}

// Each stage has its own fields: text typed into stage 2 is kept and is not copied into stage 5.
TEST_F(InputStepTest, TextTypedIntoAStageSurvivesSwitchingStages) {
  ChooseTab(w, w.tab_steps, kInputTab);
  ChooseTab(w, w.tab_stages, 2);
  Type(w, w.txt_rgb[2], "10,20,30");
  ChooseTab(w, w.tab_stages, 5);
  EXPECT_EQ(VisibleStage(w), 5);
  EXPECT_EQ(TextFieldText(w.txt_rgb[5]), "255,255,255");
  ChooseTab(w, w.tab_stages, 2);
  EXPECT_EQ(VisibleStage(w), 2);
  EXPECT_EQ(TextFieldText(w.txt_rgb[2]), "10,20,30");
}

TEST_F(InputStepTest, ControlsSitAtTheirPlacesInTheirParents) {
  // The input panel sits 5 in from the steps tab, and the stage tabs sit 5 in and 19 down from it.
  // Each stage panel fills its tab area.
  ExpectPlaces({
      {w.pnl_input, 5, 5, ClientWidth(w.tab_steps) - 10, ClientHeight(w.tab_steps) - 20},
      {w.tab_stages, 5, 19, ClientWidth(w.pnl_input) - 10, ClientHeight(w.pnl_input) - 20},
      {w.pnl_stage[7], 0, 0, ClientWidth(w.tab_stages), ClientHeight(w.tab_stages)},
      {w.txt_mesh[0], 80, 20, 185, 20},
      {w.lbl_anim_hint[1], 80, 65, 175, 15},
      {w.cmb_texblend[2], 80, 160, 60, 20},
      {w.txt_shininess[3], 460, 20, 40, 16},
      {w.chk_override[9], 360, 212, 185, 15},
      {w.txt_override_camdist[4], 445, 228, 80, 16},
  });
  // The stage set reaches x 546 and y 244 of its panel.
  EXPECT_GE(ClientWidth(w.pnl_stage[0]), 546);
  EXPECT_GE(ClientHeight(w.pnl_stage[0]), 244);
}

}  // namespace
