// A job that uses every control, written, read into a fresh wizard and written
// again: the two files agree but for what the format cannot carry.
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "tests/script/script_test_support.h"
#include "tests/support/wizard_fixture.h"

namespace {

using ScriptRoundTrip = WizardTest;

const char* const kLightsTyped = "#my lights\nAmbientLight=10,10,10\n\nLight=1,1,1,1,0,0,0\n";
const char* const kLightsRead = "AmbientLight=10,10,10\nLight=1,1,1,1,0,0,0\n";
const char* const kFilterStart = "# eg :' texturefilter = filename,filter' \n";

// The user works the controls of the page that is shown.
void ShowStepOfTab(Wizard& w, int tab) {
  ClickTab(w.tab_steps, tab);
  HandleQueuedActions(w);
}

void SetUpStage(Wizard& w, int i) {
  const std::string n = std::to_string(i);
  ClickTab(w.tab_stages, i);
  HandleQueuedActions(w);
  UserType(w, w.txt_mesh[i], "/meshes/walk" + n + ".b3d");
  if (i != 9) UserType(w, w.txt_tex2[i], "/tex/skin" + n + ".png");  // stage 9 keeps the hint
  UserType(w, w.txt_anim_seq[i], n);
  UserType(w, w.txt_anim_from[i], "2");
  UserType(w, w.txt_anim_to[i], i % 2 ? "AUTO" : "40");
  UserType(w, w.txt_anim_step[i], i == 8 ? "" : "3");  // an empty last part comes back as NULL
  UserChoose(w, w.cmb_blend[i], i % 3);
  UserChoose(w, w.cmb_texblend[i], i % 6);
  UserType(w, w.txt_rgb[i], i == 2 ? " 1,2,3 " : "10,20," + n);  // blanks at the ends are lost
  UserSetBox(w, w.chk_tex2_uv[i], i % 2 == 1);
  UserSetBox(w, w.chk_shininess[i], i % 2 == 0);
  UserType(w, w.txt_shininess[i], "0." + n);
  UserSetBox(w, w.chk_alpha[i], i % 3 == 0);
  UserType(w, w.txt_alpha[i], "0.2" + n);
  Gadget* effects[] = {w.chk_fullbright[i], w.chk_vertexcolors[i], w.chk_flatshaded[i], w.chk_backfaces[i],
                       w.chk_alphablend[i]};
  for (int b = 0; b < 5; ++b) UserSetBox(w, effects[b], ((i + 1) >> b) & 1);
  UserSetBox(w, w.chk_swapzy[i], i % 4 == 1);
  UserSetBox(w, w.chk_flipmesh[i], i % 4 == 2);
  UserSetBox(w, w.chk_wireframe[i], i % 4 == 3);
  UserSetBox(w, w.chk_override[i], i % 2 == 0);
  UserType(w, w.txt_override_offset[i], i == 4 ? "1,1,1=2" : "1,2," + n);  // a second "=" ends the value
  UserType(w, w.txt_override_camdist[i], "300,0.0" + n);
}

void SetUpEverything(Wizard& w) {
  w.advanced_mode = 3;
  w.dir_input = "/meshes/";
  w.dir_output = "/out";
  w.dir_scripts = "/jobs";
  ShowStepOfTab(w, 1);
  for (int i = 0; i < kStageCount; ++i) SetUpStage(w, i);

  ShowStepOfTab(w, 2);
  for (int k : {0, 1, 3, 20}) UserClick(w, w.chk_orbit[k]);  // 15 and 300 on, 0 and 45 off
  UserType(w, w.txt_custom_elevation, "40");
  UserClick(w, w.opt_custom_elevation);
  UserClick(w, w.chk_manual_orbits);
  UserType(w, w.txt_manual_orbits, "0:90*15");
  UserClick(w, w.chk_clockwise);
  UserClick(w, w.chk_orthographic);

  ShowStepOfTab(w, 3);
  UserClick(w, w.opt_16bit);
  UserClick(w, w.chk_dither16);
  for (Gadget* box : {w.chk_png_alpha, w.chk_bmp_mask, w.chk_mipmap}) UserSetBox(w, box, true);
  UserType(w, w.txt_texfilters,
           std::string(kFilterStart) + "# my filters\nTextureFilter=.tga,2\nTextureFilter=.dds,16\n");
  UserType(w, w.txt_bg_r, "12");
  UserType(w, w.txt_bg_g, "34");
  UserType(w, w.txt_bg_b, "56");
  UserType(w, w.txt_lights, kLightsTyped);

  ShowStepOfTab(w, 4);
  UserType(w, w.txt_sprite_w, "64");
  UserType(w, w.txt_sprite_h, "32");
  UserType(w, w.txt_table_cols, "4");
  UserType(w, w.txt_table_rows, "8");
  UserType(w, w.txt_footer, "Page [PAGE] #1");  // a "#" ends the value
  UserClick(w, w.chk_footer);
  UserClick(w, w.opt_pages_by_angle);
  UserClick(w, w.chk_pages_by_mesh);
  UserClick(w, w.opt_bmp);
  UserClick(w, w.chk_separate_mask);
  UserClick(w, w.chk_outline_avg);
  UserType(w, w.txt_outline_rgb, "1,2,3");
  UserClick(w, w.chk_outline);
  UserType(w, w.txt_prefix, "walk_");
}

TEST_F(ScriptRoundTrip, EveryControlSurvivesButWhatTheFormatLoses) {
  SetUpEverything(w);
  const std::string first = WrittenScript(w, folder);

  SecondWizard second;
  ASSERT_TRUE(second.started);
  LoadScriptText(second.w, second.folder, first);
  const std::string again = WrittenScript(second.w, second.folder);

  std::string expected = first;
  const std::pair<std::string, std::string> losses[] = {
      {"TextureLayer2=Click .. to browse ===>\r\n", "TextureLayer2=Click .. to browse\r\n"},
      {"Frames=8,2,40,\r\n", "Frames=8,2,40,NULL\r\n"},
      {"RGB= 1,2,3 \r\n", "RGB=1,2,3\r\n"},
      {"Offset=1,1,1=2\r\n", "Offset=1,1,1\r\n"},
      {"FooterText=Page [PAGE] #1\r\n", "FooterText=Page [PAGE]\r\n"},
      {kLightsTyped, kLightsRead},
      {"# my filters\n", ""},
  };
  for (const auto& [from, to] : losses) {
    ASSERT_NE(expected.find(from), std::string::npos) << "the first file lacks " << from;
    expected = ReplaceAll(expected, from, to);
  }
  EXPECT_EQ(again, expected);

  // The job really is far from the start values.
  for (const char* line : {"VideoMode=16", "Dither16=0", "Elevation=40", "UseManualOrbitRange=1",
                           "CheckedOrbits=15,90,135,180,225,270,300,315 ", "Clockwise=0", "Ortho=0",
                           "Background=12,34,56", "SpriteTable=64,32,4,8", "AddFooter=0", "FilenameMode=2",
                           "Format=BMP", "SaveMask=0", "Outline=0", "OutlineAlpha=1", "FilenamePrefix=walk_",
                           "Advanced=3", "TextureFilter=.Bmp,4", "TextureFilter=,8", "FX=+1++2++4+     ",
                           "Blend=3", "TextureBlend=5", "Shininess=0.8", "Alpha=0.29"})
    EXPECT_NE(first.find(std::string("\n") + line), std::string::npos) << line;
}

// Whatever is pasted into a field stays on its key's line, so the job reads back as it
// was written: a line break becomes a blank, and a character beyond Latin-1 "?" (the
// low 8 bits of U+010A are a line feed); Latin-1 stays as it is.
TEST_F(ScriptRoundTrip, PastedTextCannotStartALine) {
  PasteText(w.txt_prefix, "p\nFormat=BMP");
  PasteText(w.txt_footer, "ko\u010Dka\u010AFormat=BMP \u00E9t\u00E9\r\nx");
  HandleQueuedActions(w);
  const std::string first = WrittenScript(w, folder);
  EXPECT_NE(first.find("\r\nFilenamePrefix=p Format=BMP\r\n"), std::string::npos);
  EXPECT_NE(first.find("\r\nFooterText=ko?ka?Format=BMP \xE9t\xE9 x\r\n"), std::string::npos);

  SecondWizard second;
  ASSERT_TRUE(second.started);
  LoadScriptText(second.w, second.folder, first);
  EXPECT_EQ(ButtonState(second.w.opt_png), 1);
  // A second "=" ends a value.
  EXPECT_EQ(TextFieldText(second.w.txt_prefix), "p Format");
  EXPECT_EQ(TextFieldText(second.w.txt_footer), "ko?ka?Format");
}

}  // namespace
