// Camera lists and effect flags: the orbit boxes and their list text, the manual
// range switch, the elevation radios and each stage's effect tokens.
#include <gtest/gtest.h>

#include <set>

#include "creator/script/camera_lists.h"
#include "tests/script/script_test_support.h"
#include "tests/support/wizard_fixture.h"

namespace {

using CameraLists = WizardTest;

// Box k stands for the angle 15*k, so the result is the set of angles whose boxes are checked.
std::set<int> OrbitAnglesOn(Wizard& w) {
  std::set<int> on;
  for (int k = 0; k < kOrbitCount; ++k)
    if (ButtonState(w.chk_orbit[k])) on.insert(15 * k);
  return on;
}

void SetOrbitBoxes(Wizard& w, const std::set<int>& angles) {
  // Every box is written, on if its angle is in the set and off otherwise, so each case starts
  // from a known state.
  for (int k = 0; k < kOrbitCount; ++k) SetButtonState(w.chk_orbit[k], angles.count(15 * k) ? 1 : 0);
}

// BuildOrbitList writes the checked angles in rising order, separated by commas, and each case
// ends the text in one blank; with no box checked the text is just " ".
TEST_F(CameraLists, OrbitListFromBoxes) {
  std::set<int> all;
  std::string all_text;
  for (int k = 0; k < kOrbitCount; ++k) {
    all.insert(15 * k);
    all_text += (k ? "," : "") + std::to_string(15 * k);
  }
  const std::pair<std::set<int>, std::string> cases[] = {
      {{}, " "},
      {{0}, "0 "},
      {{0, 45, 90}, "0,45,90 "},
      {{345}, "345 "},
      {all, all_text + " "},
  };
  for (const auto& [angles, text] : cases) {
    SetOrbitBoxes(w, angles);
    BuildOrbitList(w);
    EXPECT_EQ(TextFieldText(w.txt_orbits), text);
  }
}

// Items are split at commas and trimmed of blanks and tabs, and an item counts only if it is the
// exact text of a box angle. An empty item or "NULL" ends the reading, so ",45" checks nothing and
// "0,NULL,45" checks only 0. Non-exact items such as "015", "+15", "15.0", "360" and "-0" are only
// skipped, and a repeated angle checks its box once.
TEST_F(CameraLists, OrbitBoxesFromList) {
  const std::pair<std::string, std::set<int>> cases[] = {
      {"", {}},
      {" ", {}},
      {"0, 45 ,90", {0, 45, 90}},
      {"0,NULL,45", {0}},
      {"45,45", {45}},
      {"0,45,", {0, 45}},
      {"0,,45", {0}},
      {",45", {}},
      {"015,+15,15.0,360,-0,30", {30}},  // no exact angle text: skipped, not ending
      {" 15 ", {15}},
      {"\t15\t,330", {15, 330}},
      {"0,45, ", {0, 45}},
      {"0,15,30,45,60,75,90,105,120,135,150,165,180,195,210,225,240,255,270,285,300,315,330,345",
       {0, 15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180, 195, 210, 225, 240, 255, 270, 285, 300,
        315, 330, 345}},
  };
  for (const auto& [text, angles] : cases) {
    // Three boxes are on before each read, which shows that the read clears boxes missing from the
    // list rather than only adding to them.
    SetOrbitBoxes(w, {15, 90, 180});  // whatever was on before goes off
    SetGadgetText(w.txt_orbits, text);
    SetOrbitChecksFromList(w);
    EXPECT_EQ(OrbitAnglesOn(w), angles) << "list '" << text << "'";
    EXPECT_EQ(TextFieldText(w.txt_orbits), text) << "the list text stays as it was";
  }
}

TEST_F(CameraLists, AllThenOneBoxEndsTheListInABlank) {
  UserClick(w, w.btn_orbits_all);
  // There are 24 boxes, 0 to 345 in steps of 15.
  EXPECT_EQ(OrbitAnglesOn(w).size(), 24u);
  // Box 1 is angle 15; the click rebuilds the list text from the boxes.
  UserClick(w, w.chk_orbit[1]);
  const std::string list = TextFieldText(w.txt_orbits);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.back(), ' ');
  EXPECT_EQ(list.substr(0, 5), "0,30,") << "15 is off";
}

// The manual range switch disables all orbit boxes and enables the manual field, or the reverse.
// In both modes the list text stays disabled and both bulk buttons stay enabled.
TEST_F(CameraLists, ManualRangeSwitchesWhichControlsAreEnabled) {
  for (bool manual : {true, false}) {
    SetButtonState(w.chk_manual_orbits, manual);
    UpdateOrbitRangeMode(w);
    for (Gadget* box : w.chk_orbit) EXPECT_EQ(GadgetDisabled(box), manual);
    EXPECT_EQ(GadgetDisabled(w.txt_manual_orbits), !manual);
    EXPECT_TRUE(GadgetDisabled(w.txt_orbits));
    EXPECT_FALSE(GadgetDisabled(w.btn_orbits_all));
    EXPECT_FALSE(GadgetDisabled(w.btn_orbits_none));
  }
}

// SetElevation takes value; radio, elevation and custom_after are what the group, camera_elevation
// and the custom field must hold afterwards.
struct ElevationCase {
  int32_t value;
  std::string custom_text;  // the custom field before the call
  int radio;                // 0..12, or -1 for "Custom Elevation"
  int32_t elevation;
  std::string custom_after;
};

// A preset value selects its radio and leaves the custom field alone; the pairs 0, 45, 180 to
// radios 0, 3, 12 fit radio k standing for 15*k degrees. Any other value selects the custom radio,
// and the elevation then comes from the field's text, not the value passed: value 7 with "90" in
// the field gives 90. A field without a number gives 0 and is rewritten to "0".
TEST_F(CameraLists, ElevationSelectsOneRadio) {
  const ElevationCase cases[] = {
      {45, "7", 3, 45, "7"},        {0, "7", 0, 0, "7"},          {180, "7", 12, 180, "7"},
      {40, "40", -1, 40, "40"},     {-30, "-30", -1, -30, "-30"}, {195, "195", -1, 195, "195"},
      {20, "", -1, 0, "0"},         {20, "abc", -1, 0, "0"},      {7, "90", -1, 90, "90"},
      {-15, "-15", -1, -15, "-15"},
  };
  for (const ElevationCase& c : cases) {
    // The whole group is set on first, so each case checks that SetElevation leaves exactly one
    // radio on.
    for (Gadget* radio : w.opt_elevation) SetButtonState(radio, 1);  // a dirty group
    SetGadgetText(w.txt_custom_elevation, c.custom_text);
    SetElevation(w, c.value);
    for (int k = 0; k < kElevationCount; ++k) EXPECT_EQ(ButtonState(w.opt_elevation[k]), k == c.radio ? 1 : 0);
    EXPECT_EQ(ButtonState(w.opt_custom_elevation), c.radio < 0 ? 1 : 0);
    EXPECT_EQ(w.camera_elevation, c.elevation) << "value " << c.value;
    EXPECT_EQ(TextFieldText(w.txt_custom_elevation), c.custom_after) << "value " << c.value;
  }
}

// On the user path, a custom click with no number in the field falls back to the 0 preset, and the
// typed text is kept. SetElevation with the same field text instead rewrites it to "0".
TEST_F(CameraLists, CustomElevationClickedWithNoNumberSelectsZero) {
  for (const char* text : {"abc", ""}) {
    UserType(w, w.txt_custom_elevation, text);
    UserClick(w, w.opt_custom_elevation);
    EXPECT_EQ(ButtonState(w.opt_elevation[0]), 1) << text;
    EXPECT_EQ(ButtonState(w.opt_custom_elevation), 0) << text;
    EXPECT_EQ(w.camera_elevation, 0);
    EXPECT_EQ(TextFieldText(w.txt_custom_elevation), text);
  }
}

// In the box order fullbright, vertexcolors, flatshaded, backfaces, alphablend, each checked box
// adds its token +1+, +2+, +4+, +16+ or +32+, joined in that order; no checked box gives "".
TEST_F(CameraLists, EffectTokensOfAllStages) {
  const std::pair<std::vector<int>, std::string> cases[] = {
      {{}, ""},
      {{0, 3}, "+1++16+"},
      {{0, 1, 2, 3, 4}, "+1++2++4++16++32+"},
      {{4}, "+32+"},
  };
  auto boxes = [&](int i) {
    return std::vector<Gadget*>{w.chk_fullbright[i], w.chk_vertexcolors[i], w.chk_flatshaded[i],
                                w.chk_backfaces[i], w.chk_alphablend[i]};
  };
  // Stage i gets case i % 4; one call rebuilds all ten texts.
  for (int i = 0; i < kStageCount; ++i) {
    auto b = boxes(i);
    // Each index in the case's list picks one of the five boxes of that stage.
    for (int on : cases[i % 4].first) SetButtonState(b[on], 1);
  }
  ComposeStageFX(w);
  for (int i = 0; i < kStageCount; ++i) EXPECT_EQ(w.stage_fx[i], cases[i % 4].second) << "stage " << i;

  // A click on a box of stage 3 refreshes the other stages too.
  SetButtonState(w.chk_flatshaded[7], 1);
  // Stage 3 holds case 3 (+32+), and the click adds +2+. Stage 7 had only its flatshaded box set
  // directly, so its new "+4++32+" shows that the click recomposed every stage.
  UserClick(w, w.chk_vertexcolors[3]);
  EXPECT_EQ(w.stage_fx[3], "+2++32+");
  EXPECT_EQ(w.stage_fx[7], "+4++32+");
}

}  // namespace
