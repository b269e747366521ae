// The job script writer: whole files byte for byte, and its rules on the current
// script name and on failures.
#include <gtest/gtest.h>

#include "creator/script/script_writer.h"
#include "creator/wizard/script_files.h"
#include "platform/testing.h"
#include "tests/script/script_test_support.h"
#include "tests/support/wizard_fixture.h"

namespace {

using ScriptWriter = WizardTest;

std::string WithPlaceholder(const std::string& bytes, const TempFolder& folder) {
  return ReplaceAll(bytes, folder.path(), "@PROGRAM@");
}

TEST_F(ScriptWriter, FreshWizardWritesTheGoldenFile) {
  EXPECT_EQ(WithPlaceholder(WrittenScript(w, folder), folder), GoldenFile("fresh_wizard.vxs"));
}

TEST_F(ScriptWriter, ChangedWizardWritesTheGoldenFile) {
  for (int i : {1, 3, 4, 5, 6, 7, 8, 9}) UserClick(w, w.btn_mesh_clear[i]);
  for (Gadget* box : {w.chk_fullbright[0], w.chk_vertexcolors[0], w.chk_flatshaded[0], w.chk_backfaces[0],
                      w.chk_alphablend[0], w.chk_fullbright[2], w.chk_backfaces[2]})
    UserClick(w, box);
  UserClick(w, w.opt_16bit);
  UserClick(w, w.opt_bmp);
  UserClick(w, w.opt_pages_by_angle);
  UserClick(w, w.chk_pages_by_mesh);
  UserType(w, w.txt_lights, "");

  EXPECT_EQ(WithPlaceholder(WrittenScript(w, folder), folder), GoldenFile("changed_wizard.vxs"));
}

TEST_F(ScriptWriter, NoStageBlockWhenEveryMeshFieldIsEmpty) {
  for (int i = 0; i < kStageCount; ++i) UserClick(w, w.btn_mesh_clear[i]);
  const std::string script = WrittenScript(w, folder);
  EXPECT_NE(script.find("[/HARDWARE]\r\n\r\n[CAMERA]\r\n"), std::string::npos);
  EXPECT_EQ(script.find("[MESH"), std::string::npos);
}

TEST_F(ScriptWriter, TextAreasGoInOnePieceWithTheirLineFeeds) {
  UserType(w, w.txt_lights, "a=1\nb=2\n");
  UserType(w, w.txt_texfilters, "TextureFilter=.tga,2");
  UserSetBox(w, w.chk_png_alpha, true);
  UserSetBox(w, w.chk_mipmap, true);
  UserSetBox(w, w.chk_color_filter, false);
  const std::string script = WrittenScript(w, folder);
  EXPECT_NE(script.find("[LIGHTS]\r\na=1\nb=2\n\r\n[/LIGHTS]\r\n"), std::string::npos);
  EXPECT_NE(script.find("[RENDERER]\r\nBackground=0,0,255\r\n"
                        "TextureFilter=.png,2\r\nTextureFilter=.PNG,2\r\nTextureFilter=.Png,2\r\n"
                        "TextureFilter=,8\r\nTextureFilter=.tga,2\r\n[/RENDERER]\r\n"),
            std::string::npos);
}

TEST_F(ScriptWriter, EightBitValuesAndValuesWithCommentSignsAreWrittenAsHeld) {
  UserType(w, w.txt_footer, "a=b #c \xe9\xff");
  EXPECT_NE(WrittenScript(w, folder).find("\r\nFooterText=a=b #c \xe9\xff\r\n"), std::string::npos);
}

// A value that holds line breaks all the same (a folder the program keeps; no field
// holds one) is written on its key's line, each break a blank, so that no part of it
// reads back as a line of its own. The text areas keep their breaks.
TEST_F(ScriptWriter, NoValueBreaksItsLine) {
  w.dir_output = "/out\r\nFormat=BMP";
  w.dir_scripts = "/jobs\rx\ny";
  UserType(w, w.txt_lights, "a=1\nb=2");
  const std::string script = WrittenScript(w, folder);
  EXPECT_NE(script.find("\r\nDefault_OutDir=/out Format=BMP   #not needed for render!\r\n"), std::string::npos);
  EXPECT_NE(script.find("\r\nDefault_ScriptDir=/jobs x y   #not needed for render!\r\n"), std::string::npos);
  EXPECT_NE(script.find("\r\n[LIGHTS]\r\na=1\nb=2\r\n[/LIGHTS]\r\n"), std::string::npos);
}

TEST_F(ScriptWriter, BlendCountsFromOneAndTextureBlendFromZero) {
  UserChoose(w, w.cmb_blend[0], 2);
  UserChoose(w, w.cmb_texblend[0], 0);
  UserClick(w, w.chk_shininess[0]);
  UserType(w, w.txt_shininess[0], "0.25");
  const std::string script = WrittenScript(w, folder);
  EXPECT_NE(script.find("Blend=3    \r\nDistance=250,0.005\r\nShininess=0.25\r\nTextureBlend=0    \r\n"),
            std::string::npos);
}

// FilenameMode follows the selected page mode: a by-mesh check left over from "by
// angle" does not count while "no breaks" is selected.
TEST_F(ScriptWriter, FilenameModeFollowsThePageModeShown) {
  struct Case {
    bool by_angle;
    bool by_mesh;
    const char* line;
  };
  const Case cases[] = {
      {false, false, "FilenameMode=0"}, {true, false, "FilenameMode=1"},
      {true, true, "FilenameMode=2"},   {false, true, "FilenameMode=0"},  // stale by-mesh check
  };
  for (const Case& c : cases) {
    UserClick(w, w.opt_pages_by_angle);  // enables the by-mesh box
    UserSetBox(w, w.chk_pages_by_mesh, c.by_mesh);
    if (!c.by_angle) UserClick(w, w.opt_pages_none);
    EXPECT_EQ(ButtonState(w.chk_pages_by_mesh) != 0, c.by_mesh);
    EXPECT_NE(WrittenScript(w, folder).find(std::string("\r\n") + c.line + "\r\n"), std::string::npos)
        << c.line << " by angle " << c.by_angle << " by mesh " << c.by_mesh;
  }
}

TEST_F(ScriptWriter, CurrentScriptFollowsPathsHoldingVxs) {
  struct Case {
    std::string relative;
    bool becomes_current;
  };
  const Case cases[] = {
      {"scripts/walk.vxs", true},
      {"scripts/WALK.VXS", false},
      {"scripts/a.vxs.d/walk.txt", true},  // ".vxs" in a folder name counts
      {"scripts/walk.txt", false},
      {"renderer/render.tmp", false},
  };
  folder.MakeDir("scripts/a.vxs.d");
  for (const Case& c : cases) {
    w.script_filename = "unsaved";
    EXPECT_TRUE(WriteScriptFile(w, folder / c.relative)) << c.relative;
    EXPECT_EQ(w.script_filename, c.becomes_current ? folder / c.relative : "unsaved") << c.relative;
  }
}

// A program folder whose path holds ".vxs": the hand-off script still never becomes
// the current script, neither when it is written nor when it is read back.
TEST(HandOffScript, NeverBecomesTheCurrentScript) {
  SecondWizard second("jobs.vxs.d");
  ASSERT_TRUE(second.started);
  Wizard& w = second.w;
  ASSERT_NE(HandOffScriptPath(w).find(".vxs"), std::string::npos);
  EXPECT_TRUE(WriteScriptFile(w, HandOffScriptPath(w)));
  EXPECT_EQ(w.script_filename, "unsaved");
  ReadScriptFile(w, HandOffScriptPath(w));
  EXPECT_EQ(w.script_filename, "unsaved");
  EXPECT_TRUE(DialogLog().empty());
  // A real script in that program folder still becomes the current one.
  const std::string job = w.program_folder + "/scripts/job.vxs";
  EXPECT_TRUE(WriteScriptFile(w, job));
  EXPECT_EQ(w.script_filename, job);
}

TEST_F(ScriptWriter, UnwritablePathFailsAndKeepsTheCurrentScript) {
  folder.MakeDir("scripts/taken.vxs");  // a folder where the file would go
  w.script_filename = "unsaved";
  const std::string paths[] = {folder / "scripts/taken.vxs", folder / "missing/walk.vxs"};
  for (const std::string& path : paths) {
    EXPECT_FALSE(WriteScriptFile(w, path)) << path;
    EXPECT_EQ(w.script_filename, "unsaved");
  }
  EXPECT_TRUE(DialogLog().empty()) << "the writer itself shows no message";
}

}  // namespace
