// The camera step: the orbit dial, the elevation half dial and the controls around them.
#include <string>

#include "tests/support/wizard_fixture.h"
#include "tests/wizard/drive.h"

namespace {

using CameraStepTest = WizardTest;

// Box k stands for 15*k degrees. Only 45, 90 and 135 carry a caption; every other box shows a
// single space. For example, k=3 is "45'" and checked, while k=1 is " " and unchecked.
TEST_F(CameraStepTest, OrbitBoxesStartWithTheMultiplesOf45On) {
  for (int k = 0; k < kOrbitCount; ++k) {
    const int angle = 15 * k;
    SCOPED_TRACE("orbit " + std::to_string(angle));
    const bool captioned = angle == 45 || angle == 90 || angle == 135;
    EXPECT_EQ(GadgetText(w.chk_orbit[k]), captioned ? std::to_string(angle) + "'" : " ");
    EXPECT_EQ(ButtonState(w.chk_orbit[k]), angle % 45 == 0 ? 1 : 0);
    EXPECT_FALSE(GadgetDisabled(w.chk_orbit[k]));
    EXPECT_EQ(GadgetGroup(w.chk_orbit[k]), w.pnl_camera_inner);
  }
}

// Radio k stands for 15*k degrees. Only k=3, which is 45 degrees, starts selected.
TEST_F(CameraStepTest, ElevationRadiosStartWith45Selected) {
  for (int k = 0; k < kElevationCount; ++k) {
    const int elevation = 15 * k;
    SCOPED_TRACE("elevation " + std::to_string(elevation));
    const bool captioned =
        elevation == 30 || elevation == 45 || elevation == 90 || elevation == 135 || elevation == 150;
    EXPECT_EQ(GadgetText(w.opt_elevation[k]), captioned ? std::to_string(elevation) + "'" : " ");
    EXPECT_EQ(ButtonState(w.opt_elevation[k]), elevation == 45 ? 1 : 0);
    EXPECT_EQ(GadgetGroup(w.opt_elevation[k]), w.pnl_camera_inner);
  }
  // The custom elevation radio starts off, yet its text field is enabled.
  EXPECT_EQ(ButtonState(w.opt_custom_elevation), 0);
  EXPECT_EQ(GadgetGroup(w.opt_custom_elevation), w.pnl_camera_inner);
}

TEST_F(CameraStepTest, OtherControlsStartAsTheUserExpects) {
  EXPECT_EQ(TextFieldText(w.txt_custom_elevation), "0");
  EXPECT_FALSE(GadgetDisabled(w.txt_custom_elevation));
  EXPECT_EQ(ButtonState(w.chk_manual_orbits), 0);
  // The manual range starts as "0:359*1" and stays greyed until its box is checked.
  EXPECT_EQ(TextFieldText(w.txt_manual_orbits), "0:359*1");
  EXPECT_TRUE(GadgetDisabled(w.txt_manual_orbits));
  EXPECT_EQ(ButtonState(w.chk_clockwise), 1);
  EXPECT_EQ(ButtonState(w.chk_orthographic), 1);
  EXPECT_EQ(GadgetText(w.chk_orthographic), "Orthographic Camera ");
  // The list names the multiples of 45 from 0 to 315, with a trailing space. These are the angles
  // of the boxes that start checked.
  EXPECT_EQ(TextFieldText(w.txt_orbits), "0,45,90,135,180,225,270,315 ");
  EXPECT_TRUE(GadgetDisabled(w.txt_orbits));
  EXPECT_TRUE(GadgetHidden(w.pnl_camera));
}

TEST_F(CameraStepTest, OrbitsListStaysGreyedWhateverTheManualRangeSays) {
  ChooseTab(w, w.tab_steps, kCameraTab);
  // Checking the manual box enables its range field. It disables the orbit boxes, while the orbit
  // list stays disabled and the all/none buttons stay usable.
  Click(w, w.chk_manual_orbits);
  EXPECT_EQ(ButtonState(w.chk_manual_orbits), 1);
  EXPECT_FALSE(GadgetDisabled(w.txt_manual_orbits));
  EXPECT_TRUE(GadgetDisabled(w.txt_orbits));
  EXPECT_TRUE(GadgetDisabled(w.chk_orbit[0]));
  EXPECT_FALSE(GadgetDisabled(w.btn_orbits_all));
  EXPECT_FALSE(GadgetDisabled(w.btn_orbits_none));
}

TEST_F(CameraStepTest, DialsSitAroundTheirPictures) {
  // Each place is x, y, width and height inside the parent. The inner panel is inset 15 on each
  // side of the camera panel, which is why its width is 30 less.
  ExpectPlaces({
      {w.pnl_camera_inner, 15, 0, ClientWidth(w.pnl_camera) - 30, ClientHeight(w.pnl_camera)},
      {w.chk_orbit[0], 246, 34, 15, 15},
      {w.chk_orbit[6], 336, 124, 35, 15},
      {w.chk_orbit[17], 161, 144, 19, 15},
      {w.opt_elevation[10], 56, 199, 40, 15},
      {w.lbl_orbit_heading, 211, 4, 77, 15},
      {w.cnv_front, 1, 79, 55, 95},
      {w.cnv_top, 206, 84, 95, 95},
      {w.txt_orbits, 400, 265, 156, 18},
  });
  // The orbits list reaches x 556 and y 283 of the inner panel.
  EXPECT_GE(ClientWidth(w.pnl_camera_inner), 556);
  EXPECT_GE(ClientHeight(w.pnl_camera_inner), 283);
}

}  // namespace
