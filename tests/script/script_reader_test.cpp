// The job script reader: a table of small scripts and the control states each leaves
// in a freshly started wizard, read once with CR LF and once with LF line ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "creator/wizard/gadget_rules.h"
#include "creator/wizard/script_files.h"
#include "platform/testing.h"
#include "tests/script/script_test_support.h"
#include "tests/support/wizard_fixture.h"

namespace {

// A dialog counts as the header complaint only with exactly this text, the kind "Notify" and the
// serious flag.
const char* const kHeaderMessage = "Error - This file does not contain the Vexlarin header (?vxs)!!";
// This is the filter area's text in a fresh wizard, as FreshScriptReadBack asserts; filter lines
// join after it.
const char* const kTexFilterStart = "# eg :' texturefilter = filename,filter' \n";

// The lines are joined by the test with CR LF or LF.
struct ReaderCase {
  std::string name;
  std::vector<std::string> lines;           // the file, line by line
  std::function<void(Wizard&)> before;      // user actions before the read, or none
  std::function<void(Wizard&)> check;       // what the read leaves
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

std::string Text(Gadget* g) { return TextFieldText(g); }
bool On(Gadget* g) { return ButtonState(g) != 0; }

int CountHeaderMessages() {
  int n = 0;
  for (const DialogRecord& d : DialogLog())
    if (d.kind == "Notify" && d.text == kHeaderMessage && d.serious) ++n;
  return n;
}

std::vector<ReaderCase> Cases() {
  return {
      {"StageTagWithCommentAndBlanksAroundKeyAndValue",
       {"?VXS", "[MESH3]#stage four", "  FILENAME = walk.x  ", "[/MESH3]", "[MESH0]", "\tfilename\t=\tRun.B3D\t",
        "[/MESH0]"},
       nullptr,
       [](Wizard& w) {
         // A comment right after a tag is dropped. Key names match in any case, blanks and tabs
         // around key and value are cut, and the value's case is kept. An untouched stage keeps
         // its start text.
         EXPECT_EQ(Text(w.txt_mesh[3]), "walk.x");
         EXPECT_EQ(Text(w.txt_mesh[0]), "Run.B3D");
         EXPECT_EQ(Text(w.txt_mesh[4]), "Click .. to browse ===>");
       }},
      {"NoTagsButExactOnes",
       {"?VXS", "[MESH3] #stage four", "Filename=a.x", "[/MESH3]", "[mesh4]", "Filename=b.x", "[/mesh4]",
        "[MESH10]", "Filename=c.x", "[/MESH10]", "[MESH03]", "Filename=d.x", "[/MESH03]", " [MESH5]",
        "Filename=e.x", "Filename=f.x", "[MESH1]", "Filename=g.x", "[/MESH1]"},
       nullptr,
       [](Wizard& w) {
         // Only exact tags open a stage. A blank before "#", the lower-case "[mesh4]", "[MESH10]",
         // "[MESH03]" and a leading blank in " [MESH5]" all fail, so only [MESH1] is read.
         for (int i : {0, 2, 3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(Text(w.txt_mesh[i]), "Click .. to browse ===>") << i;
         EXPECT_EQ(Text(w.txt_mesh[1]), "g.x");
       }},
      {"EmptyAndNullValues",
       {"?VXS", "[MESH0]", "TextureLayer2=", "RGB=NULL", "Filename", "Frames=0,0,AUTO", "[/MESH0]", "[MESH1]",
        "TextureLayer2= NULL ", "Frames=,,,", "[/MESH1]", "[RENDERER]", "Background=", "[/RENDERER]", "[OUTPUT]",
        "OutlineColor=", "SpriteTable=64", "[/OUTPUT]"},
       nullptr,
       [](Wizard& w) {
         // An empty value, or NULL alone, empties a single field, and a trimmed " NULL " counts as
         // NULL. Parts taken from comma lists show "NULL" or "" as each check gives: the frame
         // step, sprite height and rows show "NULL", and the outline colour shows ",,".
         EXPECT_EQ(Text(w.txt_tex2[0]), "");
         EXPECT_EQ(Text(w.txt_rgb[0]), "");
         EXPECT_EQ(Text(w.txt_mesh[0]), "") << "a key without \"=\" gives the empty value";
         EXPECT_EQ(Text(w.txt_anim_seq[0]), "0");
         EXPECT_EQ(Text(w.txt_anim_to[0]), "AUTO");
         EXPECT_EQ(Text(w.txt_anim_step[0]), "NULL");
         EXPECT_EQ(Text(w.txt_tex2[1]), "");
         EXPECT_EQ(Text(w.txt_anim_seq[1]), "");
         EXPECT_EQ(Text(w.txt_anim_step[1]), "NULL");
         for (Gadget* g : {w.txt_bg_r, w.txt_bg_g, w.txt_bg_b}) EXPECT_EQ(Text(g), "");
         EXPECT_EQ(Text(w.txt_outline_rgb), ",,");
         EXPECT_EQ(Text(w.txt_sprite_w), "64");
         EXPECT_EQ(Text(w.txt_sprite_h), "NULL");
         EXPECT_EQ(Text(w.txt_table_rows), "NULL");
       }},
      {"ComboBoxesStayWithinTheirItems",
       {"?VXS", "[MESH0]", "Blend=0", "TextureBlend=-1", "[/MESH0]", "[MESH1]", "Blend=7", "TextureBlend=6",
        "[/MESH1]", "[MESH2]", "Blend=3", "TextureBlend=5", "[/MESH2]", "[MESH3]", "Blend=2147483648",
        "TextureBlend=4294967297", "[/MESH3]", "[MESH4]", "Blend=abc", "TextureBlend=0", "[/MESH4]"},
       nullptr,
       [](Wizard& w) {
         // 2147483648 wraps to INT32_MIN and "abc" reads as 0. Out-of-range values fall back,
         // blend to item 0 and texture blend to item 2 for -1 and 6.
         const int blend[] = {0, 0, 2, 0, 0};
         const int texblend[] = {2, 2, 5, 1, 0};  // 4294967297 wraps to 1
         for (int i = 0; i < 5; ++i) {
           EXPECT_EQ(SelectedGadgetItem(w.cmb_blend[i]), blend[i]) << "stage " << i;
           EXPECT_EQ(SelectedGadgetItem(w.cmb_texblend[i]), texblend[i]) << "stage " << i;
         }
       }},
      {"EffectTokensSetAllFiveBoxes",
       {"?VXS", "[MESH0]", "FX=+2++4++32+", "[/MESH0]", "[MESH0]", "FX=+1++16+", "[/MESH0]", "[MESH1]",
        "FX=+32+", "[/MESH1]", "[MESH1]", "FX=     ", "[/MESH1]"},
       nullptr,
       [](Wizard& w) {
         // The last FX read for a stage sets all five boxes. The second [MESH0] block's "+1++16+"
         // turns off the boxes that "+2++4++32+" had set, and a blank-only FX clears stage 1.
         EXPECT_TRUE(On(w.chk_fullbright[0]));
         EXPECT_FALSE(On(w.chk_vertexcolors[0]));
         EXPECT_FALSE(On(w.chk_flatshaded[0]));
         EXPECT_TRUE(On(w.chk_backfaces[0]));
         EXPECT_FALSE(On(w.chk_alphablend[0]));
         EXPECT_FALSE(On(w.chk_alphablend[1]));
         EXPECT_TRUE(w.stage_fx[0].empty()) << "the reader leaves the token texts to the rules";
       }},
      {"ExactValuesAndNumbers",
       {"?VXS", "[OUTPUT]", "Format=bmp", "[/OUTPUT]", "[HARDWARE]", "VideoMode= 16 ", "Dither16=01",
        "[/HARDWARE]", "[CAMERA]", "Clockwise=01", "Ortho=1 ", "[/CAMERA]", "[MESH0]", "UseUV2=01", "SwapYZ=2",
        "Flip=-1", "Wire=abc", "[/MESH0]"},
       nullptr,
       [](Wizard& w) {
         // "bmp" in lower case does not select BMP, so PNG stays, while "VideoMode= 16 " is
         // trimmed and selects 16-bit. "01" leaves Dither16 and Clockwise off but turns UseUV2 on,
         // and "1 " with a trailing blank turns Ortho on.
         EXPECT_TRUE(On(w.opt_png));
         EXPECT_FALSE(On(w.opt_bmp));
         EXPECT_TRUE(On(w.opt_16bit));
         EXPECT_FALSE(On(w.opt_32bit));
         EXPECT_FALSE(On(w.chk_dither16));
         EXPECT_FALSE(On(w.chk_clockwise));
         EXPECT_TRUE(On(w.chk_orthographic));
         EXPECT_TRUE(On(w.chk_tex2_uv[0]));
         EXPECT_TRUE(On(w.chk_swapzy[0])) << "any number but 0 is on";
         EXPECT_TRUE(On(w.chk_flipmesh[0]));
         EXPECT_FALSE(On(w.chk_wireframe[0]));
       }},
      {"ValuesEndAtCommentAndSecondEquals",
       {"?VXS", "[OUTPUT]", "FooterText=a=b", "FilenamePrefix=x#1", "Format=BMP#c", "[/OUTPUT]#closing"},
       nullptr,
       [](Wizard& w) {
         // A value ends at a second "=" and at "#", so "a=b" gives "a". Format is matched after
         // the comment is cut, and "[/OUTPUT]#closing" still closes the section.
         EXPECT_EQ(Text(w.txt_footer), "a");
         EXPECT_EQ(Text(w.txt_prefix), "x");
         EXPECT_TRUE(On(w.opt_bmp));
         EXPECT_FALSE(On(w.opt_png));
       }},
      {"TextureFilters",
       {"?VXS", "[RENDERER]", "TextureFilter=.PNG,2", "TextureFilter=.tga,2", "TextureFilter=.Bmp,4",
        "TextureFilter=.tga,2", "TextureFilter=filter", "TextureFilter= .tga,2 ", "TextureFilter=.TGA,2",
        "texturefilter=,8", "TextureFilter=tga", "[/RENDERER]", "[RENDERER]", "TextureFilter=.tga,2",
        "[/RENDERER]"},
       [](Wizard& w) { UserSetBox(w, w.chk_color_filter, false); },
       [](Wizard& w) {
         // ".PNG,2", ".Bmp,4" and ",8" switch their boxes in any case, even under a lower-case
         // key, and do not join the area. Another value joins only if the area's text lacks it,
         // compared with case: "filter" is already in the start text, "tga" and " .tga,2 "
         // (trimmed) are found in the joined ".tga,2" line, and ".TGA,2" joins.
         EXPECT_TRUE(On(w.chk_png_alpha));
         EXPECT_TRUE(On(w.chk_bmp_mask));
         EXPECT_TRUE(On(w.chk_mipmap));
         EXPECT_FALSE(On(w.chk_color_filter)) << "no \",1\" line";
         EXPECT_EQ(TextAreaText(w.txt_texfilters),
                   std::string(kTexFilterStart) + "TextureFilter=.tga,2\nTextureFilter=.TGA,2\n");
       }},
      {"ColourFilterOnlyEverSwitchedOn",
       {"?VXS", "[RENDERER]", "TextureFilter=,1", "[/RENDERER]"},
       [](Wizard& w) { UserSetBox(w, w.chk_color_filter, false); },
       [](Wizard& w) { EXPECT_TRUE(On(w.chk_color_filter)); }},
      {"ResetOfTheRenderSettings",
       {"?VXS", "[PROJECT]", "[/PROJECT]"},
       [](Wizard& w) {
         // The user changes render settings and the lights, none of which a script with only
         // [PROJECT] mentions.
         UserClick(w, w.opt_16bit);
         for (Gadget* box : {w.chk_png_alpha, w.chk_bmp_mask, w.chk_mipmap}) UserSetBox(w, box, true);
         UserSetBox(w, w.chk_color_filter, false);
         UserType(w, w.txt_texfilters, "TextureFilter=.tga,2\n");
         UserType(w, w.txt_lights, "a=1\n");
       },
       [](Wizard& w) {
         // The read puts 32-bit back and clears the three filter boxes and the filter area to its
         // start text.
         EXPECT_TRUE(On(w.opt_32bit));
         EXPECT_FALSE(On(w.opt_16bit));
         EXPECT_FALSE(On(w.chk_png_alpha));
         EXPECT_FALSE(On(w.chk_bmp_mask));
         EXPECT_FALSE(On(w.chk_mipmap));
         EXPECT_FALSE(On(w.chk_color_filter));
         EXPECT_EQ(TextAreaText(w.txt_texfilters), kTexFilterStart);
         EXPECT_EQ(TextAreaText(w.txt_lights), "a=1\n") << "no [LIGHTS] section: the lights stay";
       }},
      {"Elevations",
       {"?VXS", "[CAMERA]", "Elevation=40", "[/CAMERA]"},
       nullptr,
       [](Wizard& w) {
         // 40 is no preset, so the custom radio takes it and no preset radio stays on.
         EXPECT_TRUE(On(w.opt_custom_elevation));
         EXPECT_EQ(Text(w.txt_custom_elevation), "40");
         EXPECT_EQ(w.camera_elevation, 40);
         for (Gadget* radio : w.opt_elevation) EXPECT_FALSE(On(radio));
       }},
      {"PresetElevationLeavesTheCustomFieldAlone",
       {"?VXS", "[CAMERA]", "Elevation=90", "[/CAMERA]"},
       [](Wizard& w) { UserType(w, w.txt_custom_elevation, "33"); },
       [](Wizard& w) {
         // 90 selects preset radio 6 and leaves the user's "33" in the custom field.
         EXPECT_TRUE(On(w.opt_elevation[6]));
         EXPECT_FALSE(On(w.opt_elevation[3]));
         EXPECT_FALSE(On(w.opt_custom_elevation));
         EXPECT_EQ(Text(w.txt_custom_elevation), "33");
         EXPECT_EQ(w.camera_elevation, 90);
       }},
      {"LastElevationWinsButTheCustomTextStays",
       {"?VXS", "[CAMERA]", "Elevation=-20", "Elevation=90", "[/CAMERA]"},
       nullptr,
       [](Wizard& w) {
         // Elevations are applied in order, so 90 sets the radio and camera_elevation, while the
         // field keeps "-20" from the earlier custom value.
         EXPECT_TRUE(On(w.opt_elevation[6]));
         EXPECT_FALSE(On(w.opt_custom_elevation));
         EXPECT_EQ(Text(w.txt_custom_elevation), "-20");
         EXPECT_EQ(w.camera_elevation, 90);
       }},
      {"CustomElevationAfterAPreset",
       {"?VXS", "[CAMERA]", "Elevation=90", "[/CAMERA]", "[CAMERA]", "Elevation=-20", "[/CAMERA]"},
       [](Wizard& w) { UserType(w, w.txt_custom_elevation, "33"); },
       [](Wizard& w) {
         // In the reverse order the later custom value replaces both radio 6 and the typed "33".
         EXPECT_FALSE(On(w.opt_elevation[6]));
         EXPECT_TRUE(On(w.opt_custom_elevation));
         EXPECT_EQ(Text(w.txt_custom_elevation), "-20");
         EXPECT_EQ(w.camera_elevation, -20);
       }},
      {"UnclosedSectionSwallowsTheRest",
       {"?VXS", "[CAMERA]", "Clockwise=1", "[OUTPUT]", "Format=BMP", "Clockwise=0", "[/OUTPUT]", "[MESH0]",
        "Filename=a.x"},
       nullptr,
       [](Wizard& w) {
         // [CAMERA] is never closed, so every later line is looked up as a camera key: Format=BMP
         // has no effect, the later Clockwise=0 clears the box and [MESH0] opens no stage.
         EXPECT_TRUE(On(w.opt_png)) << "output keys looked up as camera keys";
         EXPECT_FALSE(On(w.chk_clockwise)) << "a camera key further down still counts";
         EXPECT_EQ(Text(w.txt_mesh[0]), "Click .. to browse ===>");
       }},
      {"UnclosedStageBlockRunsToTheEnd",
       {"?VXS", "[MESH0]", "Filename=a.x", "[MESH1]", "Filename=b.x"},
       nullptr,
       [](Wizard& w) {
         // The open [MESH0] block takes every later line as a stage-0 key; "[MESH1]" inside it
         // opens nothing, so b.x replaces a.x.
         EXPECT_EQ(Text(w.txt_mesh[0]), "b.x");
         EXPECT_EQ(Text(w.txt_mesh[1]), "Click .. to browse ===>");
       }},
      {"OnlyTheLastLightsSectionRemains",
       {"?VXS", "[LIGHTS]", "Light=1,2,3,4,5,6,7", "[/LIGHTS]", "[LIGHTS]", "#comment=1", "", "  Light=2 ,x#c",
        "no equals sign", "AmbientLight=1,1,1", "[/LIGHTS]"},
       nullptr,
       [](Wizard& w) { EXPECT_EQ(TextAreaText(w.txt_lights), "  Light=2 ,x\nAmbientLight=1,1,1\n"); }},
      {"EmptyLightsSection",
       {"?VXS", "[LIGHTS]", "[/LIGHTS]"},
       nullptr,
       [](Wizard& w) { EXPECT_EQ(TextAreaText(w.txt_lights), ""); }},
      {"PageModes",
       {"?VXS", "[OUTPUT]", "FilenameMode=2", "[/OUTPUT]"},
       nullptr,
       [](Wizard& w) {
         // FilenameMode=2 selects pages by angle and checks and enables the per-mesh box.
         EXPECT_TRUE(On(w.opt_pages_by_angle));
         EXPECT_FALSE(On(w.opt_pages_none));
         EXPECT_TRUE(On(w.chk_pages_by_mesh));
         EXPECT_FALSE(GadgetDisabled(w.chk_pages_by_mesh));
       }},
      {"PageModeNoBreaks",
       {"?VXS", "[OUTPUT]", "FilenameMode=1", "FilenameMode=0", "FilenameMode=3", "FilenameMode=", "[/OUTPUT]"},
       [](Wizard& w) {
         // The user first selects the other state so that the read has to undo it.
         UserClick(w, w.opt_pages_by_angle);
         UserSetBox(w, w.chk_pages_by_mesh, true);
       },
       [](Wizard& w) {
         // Of the modes read, the last one, an empty value, leaves no page breaks with the
         // per-mesh box cleared and disabled.
         EXPECT_FALSE(On(w.opt_pages_by_angle));
         EXPECT_TRUE(On(w.opt_pages_none));
         EXPECT_FALSE(On(w.chk_pages_by_mesh));
         EXPECT_TRUE(GadgetDisabled(w.chk_pages_by_mesh));
       }},
      {"ShininessAndAlphaSwitchTheirBoxesOn",
       {"?VXS", "[MESH7]", "Shininess=0.3", "Alpha=0.75", "[/MESH7]", "[MESH7]", "Filename=later.x", "[/MESH7]"},
       nullptr,
       [](Wizard& w) {
         // Each value checks its own box. The later stage-7 block without these keys leaves the
         // boxes on, and stage 6 is untouched.
         EXPECT_TRUE(On(w.chk_shininess[7]));
         EXPECT_EQ(Text(w.txt_shininess[7]), "0.3");
         EXPECT_TRUE(On(w.chk_alpha[7]));
         EXPECT_EQ(Text(w.txt_alpha[7]), "0.75");
         EXPECT_FALSE(On(w.chk_shininess[6]));
         EXPECT_EQ(Text(w.txt_mesh[7]), "later.x") << "the later block was read and left both boxes on";
       }},
      {"ProjectSectionAndLaterSectionsOverwrite",
       {"?VXS", "[PROJECT]", "Advanced=12", "Default_InDir=C:\\meshes\\", "Default_OutDir=/out",
        "Default_ScriptDir=/jobs", "[/PROJECT]", "[OUTPUT]", "FilenamePrefix=one", "AddFooter=0", "[/OUTPUT]",
        "[OUTPUT]", "FilenamePrefix=two", "[/OUTPUT]", "--END--", "FilenamePrefix=three"},
       nullptr,
       [](Wizard& w) {
         // Folder values are kept as written, backslashes included. AddFooter=0 clears the footer
         // box, and the second [OUTPUT] block does not bring it back. The prefix ends as "two":
         // the line after "--END--", outside any section, does not change it.
         EXPECT_EQ(w.advanced_mode, 12);
         EXPECT_EQ(w.dir_input, "C:\\meshes\\");
         EXPECT_EQ(w.dir_output, "/out");
         EXPECT_EQ(w.dir_scripts, "/jobs");
         EXPECT_EQ(Text(w.txt_prefix), "two");
         EXPECT_FALSE(On(w.chk_footer));
       }},
      {"CameraSection",
       {"?VXS", "[CAMERA]", "UseManualOrbitRange=1", "ManualOrbitRange=0:180*5", "CheckedOrbits=15, 30 ,x,",
        "[/CAMERA]"},
       nullptr,
       [](Wizard& w) {
         // 15 and 30 check boxes 1 and 2, "x" is skipped and the trailing empty item ends the
         // list. Manual range mode disables the boxes and enables the manual field.
         EXPECT_TRUE(On(w.chk_manual_orbits));
         EXPECT_EQ(Text(w.txt_manual_orbits), "0:180*5");
         EXPECT_EQ(Text(w.txt_orbits), "15, 30 ,x,") << "kept as read until the rules run";
         for (int k = 0; k < kOrbitCount; ++k) EXPECT_EQ(On(w.chk_orbit[k]), k == 1 || k == 2) << k;
         EXPECT_TRUE(GadgetDisabled(w.chk_orbit[0]));
         EXPECT_FALSE(GadgetDisabled(w.txt_manual_orbits));
       }},
  };
}

// The bool selects CR LF line ends when true and LF when false.
class ScriptReader : public WizardTest, public ::testing::WithParamInterface<std::tuple<ReaderCase, bool>> {};

TEST_P(ScriptReader, LeavesTheControlsAsTheScriptSays) {
  const auto& [c, crlf] = GetParam();
  // The user actions run on the fresh wizard before the file is written.
  if (c.before) c.before(w);
  std::string bytes;
  // Every line, the last one included, gets a line end.
  for (const std::string& line : c.lines) bytes += line + (crlf ? "\r\n" : "\n");
  folder.Write("scripts/case.vxs", bytes);
  ReadScriptFile(w, folder / "scripts/case.vxs");
  c.check(w);
  // Every case starts with the header, so no header complaint may appear, and the read path
  // becomes the current script.
  EXPECT_EQ(CountHeaderMessages(), 0);
  EXPECT_EQ(w.script_filename, folder / "scripts/case.vxs");
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptReader, ::testing::Combine(::testing::ValuesIn(Cases()), ::testing::Bool()),
                         [](const auto& info) {
                           return std::get<0>(info.param).name + (std::get<1>(info.param) ? "_CrLf" : "_Lf");
                         });

using ScriptReaderHeader = WizardTest;

// The five files fail the header: an empty file, a comment on the header line, a byte-order mark,
// a missing "?" and a NUL inside the header. Each adds exactly one serious notice, keeps the
// script name and leaves every written setting as it was.
TEST_F(ScriptReaderHeader, FilesWithoutTheHeaderChangeNothing) {
  const std::string bad[] = {
      "",
      "?VXS #comment\r\n[OUTPUT]\r\nFormat=BMP\r\n[/OUTPUT]\r\n",
      "\xEF\xBB\xBF?VXS\r\n[OUTPUT]\r\nFormat=BMP\r\n[/OUTPUT]\r\n",
      "VXS\r\n",
      std::string("?V\0XS\r\n", 7),
  };
  UserClick(w, w.opt_16bit);
  UserSetBox(w, w.chk_png_alpha, true);
  // Non-default settings are written once as the reference for the comparisons after each bad
  // read.
  const std::string before = WrittenScript(w, folder, "scripts/before.vxs");
  w.script_filename = "unsaved";
  int expected_messages = 0;
  for (const std::string& bytes : bad) {
    LoadScriptText(w, folder, bytes, "scripts/bad.vxs");
    EXPECT_EQ(CountHeaderMessages(), ++expected_messages);
    EXPECT_EQ(w.script_filename, "unsaved");
    EXPECT_EQ(WrittenScript(w, folder, "scripts/after.txt"), before);
  }
}

TEST_F(ScriptReaderHeader, HeaderInAnyCaseWithBlanksPasses) {
  // Unlike section tags, the header matches in any case and with blanks around it.
  LoadScriptText(w, folder, "  ?Vxs  \n[OUTPUT]\nFormat=BMP\n[/OUTPUT]\n");
  EXPECT_EQ(CountHeaderMessages(), 0);
  EXPECT_TRUE(On(w.opt_bmp));
}

TEST_F(ScriptReaderHeader, MissingFileChangesNothingSilently) {
  w.script_filename = "unsaved";
  // A file that cannot be read raises no dialog and keeps the current name.
  ReadScriptFile(w, folder / "scripts/none.vxs");
  EXPECT_TRUE(DialogLog().empty());
  EXPECT_EQ(w.script_filename, "unsaved");
}

using ScriptReaderWhole = WizardTest;

// Only paths holding "vxs" in lower case become current, even when it sits in a folder name;
// "WALK.VXS" does not.
TEST_F(ScriptReaderWhole, CurrentScriptFollowsPathsHoldingVxs) {
  const std::pair<std::string, bool> cases[] = {
      {"scripts/walk.vxs", true},
      {"scripts/WALK.VXS", false},
      {"scripts/a.vxs.d/walk.txt", true},
      {"scripts/walk.txt", false},
  };
  for (const auto& [relative, becomes_current] : cases) {
    folder.Write(relative, "?VXS\r\n");
    w.script_filename = "unsaved";
    ReadScriptFile(w, folder / relative);
    EXPECT_EQ(w.script_filename, becomes_current ? folder / relative : "unsaved") << relative;
  }
}

// What a fresh wizard writes comes back with the losses the format implies.
TEST_F(ScriptReaderWhole, FreshScriptReadBack) {
  // The start text is asserted so that the comparison after the read rests on it.
  const std::string filter_start = TextAreaText(w.txt_texfilters);
  ASSERT_EQ(filter_start, kTexFilterStart);
  WrittenScript(w, folder);
  // This reads the path the written script was saved to.
  ReadScriptFile(w, folder / "scripts/job.vxs");
  // The read-back browse texts lose their " ===>" tail, and the orbit list loses the blank
  // BuildOrbitList ends it with.
  EXPECT_EQ(TextAreaText(w.txt_lights), "AmbientLight=160,160,160\nLight=1,255,255,255,-125,151,-41\n");
  for (int i = 0; i < kStageCount; ++i) {
    EXPECT_EQ(Text(w.txt_mesh[i]), "Click .. to browse");
    EXPECT_EQ(Text(w.txt_tex2[i]), "Click .. to browse");
  }
  EXPECT_EQ(TextAreaText(w.txt_texfilters), kTexFilterStart);
  EXPECT_EQ(Text(w.txt_orbits), "0,45,90,135,180,225,270,315");
  EXPECT_EQ(Text(w.txt_footer), "[TABLE] (C) [YEAR]  [PAGE]");
  EXPECT_EQ(w.script_filename, folder / "scripts/job.vxs");
}

// Right after start-up, a script in which only the eighth stage has a shininess value
// leaves only that stage's shininess field enabled, whichever stage is shown.
TEST_F(ScriptReaderWhole, ShininessOfOneStageEnablesOnlyItsField) {
  // Stage tab 4 of the input step is shown, and HandleQueuedActions runs the actions the two tab
  // clicks queued.
  ClickTab(w.tab_steps, 1);  // the input step, showing stage 5
  ClickTab(w.tab_stages, 4);
  HandleQueuedActions(w);
  LoadScriptText(w, folder, CrLf({"?VXS", "[MESH7]", "Shininess=0.5", "[/MESH7]"}));
  // Only stage 7's shininess field is enabled, and afterwards only stage 0's panel is visible
  // although tab 4 was shown.
  for (int i = 0; i < kStageCount; ++i) EXPECT_EQ(GadgetDisabled(w.txt_shininess[i]), i != 7) << "stage " << i;
  EXPECT_FALSE(GadgetHidden(w.pnl_stage[0]));
  for (int i = 1; i < kStageCount; ++i) EXPECT_TRUE(GadgetHidden(w.pnl_stage[i]));
}

// The tabs, the settings that no script holds and the effect-token texts stay as
// they were; the rules that follow the read then rebuild the token texts and keep a
// custom elevation.
TEST_F(ScriptReaderWhole, ReadingLeavesTabsAndUnwrittenSettingsAlone) {
  // The user leaves the wizard on step 4 and changes settings that no script holds.
  ClickTab(w.tab_steps, 4);
  ClickTab(w.tab_stages, 4);
  HandleQueuedActions(w);
  UserType(w, w.txt_png_level, "3");
  UserClick(w, w.chk_override[2]);
  UserClick(w, w.chk_fullbright[5]);
  ASSERT_EQ(w.stage_fx[5], "+1+");
  w.tooltips_off = 1;
  const std::string version = w.version_text;

  folder.Write("scripts/in.vxs", CrLf({"?VXS", "[MESH2]", "Distance=9,9", "Offset=1,1,1", "[/MESH2]", "[MESH5]",
                                       "FX=+16+", "[/MESH5]", "[CAMERA]", "Elevation=40", "[/CAMERA]"}));
  ReadScriptFile(w, folder / "scripts/in.vxs");
  EXPECT_EQ(SelectedGadgetItem(w.tab_steps), 4);
  EXPECT_EQ(SelectedGadgetItem(w.tab_stages), 4);
  EXPECT_FALSE(GadgetHidden(w.pnl_output));
  EXPECT_FALSE(GadgetHidden(w.pnl_stage[0])) << "the first stage's set is shown, its tab not selected";
  EXPECT_EQ(Text(w.txt_png_level), "3");
  for (int i = 0; i < kStageCount; ++i) EXPECT_EQ(On(w.chk_override[i]), i == 2) << "stage " << i;
  EXPECT_EQ(w.tooltips_off, 1);
  EXPECT_EQ(w.version_text, version);
  EXPECT_EQ(w.stage_fx[5], "+1+") << "until the rules run";
  EXPECT_TRUE(On(w.chk_backfaces[5]));

  // The rules rebuild stage 5's token text from the boxes as read: FX=+16+ cleared fullbright and
  // set backfaces. The custom elevation 40 stays.
  UpdateGadgetStates(w);
  EXPECT_EQ(w.stage_fx[5], "+16+");
  EXPECT_TRUE(On(w.opt_custom_elevation));
  EXPECT_EQ(Text(w.txt_custom_elevation), "40");
  EXPECT_EQ(w.camera_elevation, 40);
}

TEST_F(ScriptReaderWhole, LfAndCrLfReadTheSame) {
  UserType(w, w.txt_prefix, "p");
  UserClick(w, w.opt_bmp);
  const std::string crlf = WrittenScript(w, folder);
  const std::string lf = ReplaceAll(crlf, "\r\n", "\n");
  // Each SecondWizard has its own wizard and folder, so the two reads cannot affect each other.
  SecondWizard a, b;
  ASSERT_TRUE(a.started && b.started);
  LoadScriptText(a.w, a.folder, crlf);
  LoadScriptText(b.w, b.folder, lf);
  // Equal rewritten scripts show that CR LF and LF line ends read the same.
  EXPECT_EQ(WrittenScript(a.w, a.folder), WrittenScript(b.w, b.folder));
}

}  // namespace

namespace {

// The filter area after many filter lines, against the rule done the plain way: a
// value joins the area when the area's text does not contain it yet.
TEST_F(ScriptReaderWhole, TextureFiltersJoinTheAreaOnlyWhenItLacksThem) {
  // A fixed seed gives the same 3000 filter lines on every run.
  std::mt19937 random(4711);
  // The letters include '.', ',', '1', 'T' and a blank, so random values sometimes form known
  // filters, duplicates, or text already in the area.
  const std::string letters = "ab.,1xT ";
  std::string script = "?VXS\n[RENDERER]\n";
  std::string expected = kTexFilterStart;
  for (int i = 0; i < 3000; ++i) {
    // Each value is 0 to 6 letters long.
    std::string value(random() % 7, 'a');
    for (char& c : value) c = letters[random() % letters.size()];
    // About one line in fifty is the PNG filter in mixed case, which the check at the end relies
    // on to turn the PNG alpha box on.
    if (random() % 50 == 0) value = ".Png,2";
    script += "TextureFilter=" + value + "\n";
    // The value is trimmed and NULL counts as empty, and the four known filters are compared
    // without case before joining.
    value = Trim(value);
    if (value == "NULL") value.clear();
    const std::string lower = Lower(value);
    if (lower == ".png,2" || lower == ".bmp,4" || lower == ",8" || lower == ",1") continue;
    // The join test is a plain, case-sensitive search of the whole area text, the start text
    // included.
    if (expected.find(value) == std::string::npos) expected += "TextureFilter=" + value + "\n";
  }
  script += "[/RENDERER]\n";
  folder.Write("scripts/filters.vxs", script);
  ReadScriptFile(w, folder / "scripts/filters.vxs");
  // More than 100 joined lines make sure the comparison covers real joins.
  EXPECT_GT(std::count(expected.begin(), expected.end(), '\n'), 100) << "many values joined";
  EXPECT_EQ(TextAreaText(w.txt_texfilters), expected);
  EXPECT_TRUE(On(w.chk_png_alpha));
}

}  // namespace
