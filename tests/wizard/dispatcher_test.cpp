// Gadget actions of the stages, the camera step and the colour pickers.
#include <gtest/gtest.h>

#include "creator/job/maker_site.h"
#include "tests/support/wizard_fixture.h"
#include "tests/wizard/drive.h"

namespace {

// The text a mesh field shows until a file is chosen; untouched fields are compared against it.
const std::string kHint = "Click .. to browse ===>";
const std::string kMeshTitle = "Select mesh file to open";
// Each filter is a description, a colon, the extensions, then a semicolon; a requester's recorded
// detail adds "|" and its start folder.
const std::string kMeshFilter = "Mesh Files(X(v7!),b3d,3ds,md2):x,b3d,3ds,md2;";
// Twenty-four angles from 0 to 345 in steps of 15, with no trailing blank.
const std::string kAllOrbits =
    "0,15,30,45,60,75,90,105,120,135,150,165,180,195,210,225,240,255,270,285,300,315,330,345";

class DispatcherTest : public WizardTest {
 protected:
  // Shows stage i of the input step, as a user gets there.
  void GoToStage(int i) {
    ChooseTab(w, w.tab_steps, kInputTab);
    ChooseTab(w, w.tab_stages, i);
  }
};

TEST_F(DispatcherTest, StageTabsShowTheirStage) {
  GoToStage(6);
  EXPECT_EQ(VisibleStage(w), 6);
  ChooseTab(w, w.tab_stages, 0);
  EXPECT_EQ(VisibleStage(w), 0);
}

TEST_F(DispatcherTest, MeshRequesterCancelChangesNothing) {
  GoToStage(2);
  const std::string input = w.dir_input;
  // An empty queued answer plays the user cancelling the requester.
  QueueDialogAnswer("");
  Click(w, w.btn_mesh_browse[2]);
  ASSERT_EQ(Asked("RequestFile").size(), 1u);
  EXPECT_EQ(Asked("RequestFile")[0].text, kMeshTitle);
  // The detail is the filter, "|", then the input folder with "/" appended.
  EXPECT_EQ(Asked("RequestFile")[0].detail, kMeshFilter + "|" + input + "/");
  EXPECT_FALSE(Asked("RequestFile")[0].save);
  EXPECT_EQ(TextFieldText(w.txt_mesh[2]), kHint);
  EXPECT_EQ(w.dir_input, input);
}

TEST_F(DispatcherTest, ChosenFilesGoIntoTheirFieldAndTheirFolderIntoTheInputFolder) {
  GoToStage(2);
  // With a backslash path, the input folder becomes everything up to and including the last
  // backslash, "C:\\models\\".
  QueueDialogAnswer("C:\\models\\hero.b3d");
  Click(w, w.btn_mesh_browse[2]);
  EXPECT_EQ(TextFieldText(w.txt_mesh[2]), "C:\\models\\hero.b3d");
  EXPECT_EQ(w.dir_input, "C:\\models\\");
  EXPECT_EQ(VisibleStage(w), 2);

  // The texture requester shares the input folder.
  QueueDialogAnswer("/textures/skin.png");
  Click(w, w.btn_tex2_browse[2]);
  const DialogRecord asked = Asked("RequestFile")[1];
  EXPECT_EQ(asked.text, "Select texture file to open");
  // The start folder is the one the mesh choice left, still with "/" appended: "C:\\models\\/".
  EXPECT_EQ(asked.detail, "Texture Files(bmp,dds,jpg,pcx,png,tga):bmp,dds,jpg,pcx,png,tga;|C:\\models\\/");
  EXPECT_EQ(TextFieldText(w.txt_tex2[2]), "/textures/skin.png");
  // A forward-slash path cuts at its last "/", giving "/textures/".
  EXPECT_EQ(w.dir_input, "/textures/");
  // Only stage 2's field took the file; every other stage keeps the hint.
  for (int i = 0; i < kStageCount; ++i) {
    if (i == 2) continue;
    EXPECT_EQ(TextFieldText(w.txt_mesh[i]), kHint) << i;
  }
}

TEST_F(DispatcherTest, ClearButtonsEmptyTheirFieldAndTheMeshsOffset) {
  GoToStage(1);
  Click(w, w.chk_override[1]);
  Type(w, w.txt_mesh[1], "a.x");
  Type(w, w.txt_tex2[1], "t.png");
  Type(w, w.txt_override_offset[1], "1,2,3");
  Type(w, w.txt_override_camdist[1], "7");

  Click(w, w.btn_tex2_clear[1]);
  EXPECT_EQ(TextFieldText(w.txt_tex2[1]), "");
  EXPECT_EQ(TextFieldText(w.txt_mesh[1]), "a.x");
  EXPECT_EQ(TextFieldText(w.txt_override_offset[1]), "1,2,3");

  Click(w, w.btn_mesh_clear[1]);
  EXPECT_EQ(TextFieldText(w.txt_mesh[1]), "");
  // Clearing the mesh also resets its offset to "0,0,0", but the camera distance and the override
  // box stay.
  EXPECT_EQ(TextFieldText(w.txt_override_offset[1]), "0,0,0");
  EXPECT_EQ(TextFieldText(w.txt_override_camdist[1]), "7");
  EXPECT_EQ(ButtonState(w.chk_override[1]), 1);
  EXPECT_EQ(VisibleStage(w), 1);
}

// One colour-field case: how the field's text is read into the preset, and what the field holds
// after the requester returns.
struct ColourCase {
  const char* name;
  std::string field;   // text in the colour field
  std::string preset;  // what the requester was preset with
  std::string answer;  // "" cancels
  std::string after;   // the field afterwards
};

class StageColourTest : public DispatcherTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(StageColourTest, PresetsFromTheFieldAndWritesTheChoiceBack) {
  const ColourCase& c = GetParam();
  GoToStage(5);
  Type(w, w.txt_rgb[5], c.field);
  QueueDialogAnswer(c.answer);
  Click(w, w.btn_rgb_pick[5]);
  ASSERT_EQ(Asked("RequestColor").size(), 1u);
  EXPECT_EQ(Asked("RequestColor")[0].detail, c.preset);
  EXPECT_EQ(TextFieldText(w.txt_rgb[5]), c.after);
  EXPECT_EQ(VisibleStage(w), 5);
}

// Missing parts read as 0 ("10,20" gives "10,20,0"), text that is not a number gives "0,0,0",
// blanks are skipped and "3x" reads as 3. A cancel leaves the field exactly as typed.
INSTANTIATE_TEST_SUITE_P(Cases, StageColourTest,
                         ::testing::Values(ColourCase{"TwoFields", "10,20", "10,20,0", "", "10,20"},
                                           ColourCase{"Empty", "", "0,0,0", "", ""},
                                           ColourCase{"NotAColour", "red", "0,0,0", "", "red"},
                                           ColourCase{"Blanks", " 1, 2 ,3x", "1,2,3", "", " 1, 2 ,3x"},
                                           ColourCase{"ConfirmRed", "255,255,255", "255,255,255", "255,0,0", "255,0,0"},
                                           ColourCase{"ConfirmPlain", "0,0,0", "0,0,0", "7,128,0", "7,128,0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatcherTest, OutlineAndBackgroundPickers) {
  ChooseTab(w, w.tab_steps, kOutputTab);
  QueueDialogAnswer("1,2,3");
  Click(w, w.btn_outline_pick);
  // Nothing was typed, so "3,3,3" is the outline field as the wizard starts it.
  EXPECT_EQ(Asked("RequestColor")[0].detail, "3,3,3");
  EXPECT_EQ(TextFieldText(w.txt_outline_rgb), "1,2,3");

  ChooseTab(w, w.tab_steps, kRenderTab);
  Type(w, w.txt_bg_r, "12");
  Type(w, w.txt_bg_g, "x");
  Type(w, w.txt_bg_b, " 200");
  QueueDialogAnswer("");
  Click(w, w.btn_bg_pick);
  // Each background field is read on its own: "x" reads as 0 and " 200" as 200, while the cancel
  // leaves "x" in its field.
  EXPECT_EQ(Asked("RequestColor")[1].detail, "12,0,200");
  EXPECT_EQ(TextFieldText(w.txt_bg_g), "x");
  QueueDialogAnswer("9,99,255");
  Click(w, w.btn_bg_pick);
  // A confirmed colour is split across the three fields.
  EXPECT_EQ(TextFieldText(w.txt_bg_r), "9");
  EXPECT_EQ(TextFieldText(w.txt_bg_g), "99");
  EXPECT_EQ(TextFieldText(w.txt_bg_b), "255");
}

TEST_F(DispatcherTest, AllAndNoneSetListAndBoxesEvenWhileTheBoxesAreDisabled) {
  ChooseTab(w, w.tab_steps, kCameraTab);
  Click(w, w.btn_orbits_all);
  EXPECT_EQ(TextFieldText(w.txt_orbits), kAllOrbits);
  for (Gadget* box : w.chk_orbit) EXPECT_EQ(ButtonState(box), 1);

  Click(w, w.chk_orbit[1]);
  // Unticking box 1 drops 15, and the rebuilt list ends in a blank, unlike the list All writes.
  EXPECT_EQ(TextFieldText(w.txt_orbits),
            "0,30,45,60,75,90,105,120,135,150,165,180,195,210,225,240,255,270,285,300,315,330,345 ");

  Click(w, w.chk_manual_orbits);
  // Manual orbits disable the boxes and enable the manual field, yet None still clears the list
  // and every box.
  for (Gadget* box : w.chk_orbit) EXPECT_TRUE(GadgetDisabled(box));
  EXPECT_FALSE(GadgetDisabled(w.txt_manual_orbits));
  Click(w, w.btn_orbits_none);
  EXPECT_EQ(TextFieldText(w.txt_orbits), "");
  for (Gadget* box : w.chk_orbit) EXPECT_EQ(ButtonState(box), 0);
}

TEST_F(DispatcherTest, ElevationRadiosAndCustomElevation) {
  ChooseTab(w, w.tab_steps, kCameraTab);
  Click(w, w.opt_elevation[7]);
  // Radio 7 sets 105 and clears every other radio.
  EXPECT_EQ(w.camera_elevation, 105);
  for (int k = 0; k < kElevationCount; ++k) EXPECT_EQ(ButtonState(w.opt_elevation[k]), k == 7 ? 1 : 0) << k;

  // The typed value takes effect only when its radio is clicked, which also clears radio 7.
  Type(w, w.txt_custom_elevation, "37");
  Click(w, w.opt_custom_elevation);
  EXPECT_EQ(w.camera_elevation, 37);
  EXPECT_EQ(ButtonState(w.opt_custom_elevation), 1);
  EXPECT_EQ(ButtonState(w.opt_elevation[7]), 0);
}

TEST_F(DispatcherTest, HelpAndWebsiteOpenTheirPages) {
  Click(w, w.btn_help);
  Click(w, w.btn_website);
  ASSERT_EQ(Asked("OpenURL").size(), 2u);
  // Help opens a file address under the program folder; the website button opens MakerAddress().
  EXPECT_EQ(Asked("OpenURL")[0].text, "file://" + folder.path() + "/help/tutorial.html");
  EXPECT_EQ(Asked("OpenURL")[1].text, MakerAddress());
}

}  // namespace
