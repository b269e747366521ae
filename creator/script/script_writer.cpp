// The job script writer: the wizard's controls and job variables as a script file.
#include "creator/script/script_writer.h"

#include <string>

#include "creator/job/maker_site.h"

namespace {

std::string State(Gadget* button) { return ButtonState(button) ? "1" : "0"; }

// Every line but the text areas' holds at most one key and its value. A break inside a
// value would end the line there, and the reader would take the rest for a line of
// its own: a job that reads back as another. So the value goes on one line, as a text
// field holds it.
void WriteOneLine(Stream& out, const std::string& line) { WriteLine(out, OneLine(line)); }

void WriteStageBlock(Stream& out, Wizard& w, int i) {
  const std::string tag = std::to_string(i);
  WriteOneLine(out, "[MESH" + tag + "]");
  WriteOneLine(out, "Filename=" + TextFieldText(w.txt_mesh[i]));
  WriteOneLine(out, "TextureLayer2=" + TextFieldText(w.txt_tex2[i]));
  WriteOneLine(out, "Frames=" + TextFieldText(w.txt_anim_seq[i]) + "," + TextFieldText(w.txt_anim_from[i]) + "," +
                        TextFieldText(w.txt_anim_to[i]) + "," + TextFieldText(w.txt_anim_step[i]));
  WriteOneLine(out, "FX=" + w.stage_fx[i] + "     ");
  WriteOneLine(out, "Wire=" + State(w.chk_wireframe[i]));
  WriteOneLine(out, "RGB=" + TextFieldText(w.txt_rgb[i]));
  WriteOneLine(out, "UseUV2=" + State(w.chk_tex2_uv[i]));
  WriteOneLine(out, "SwapYZ=" + State(w.chk_swapzy[i]));
  WriteOneLine(out, "Flip=" + State(w.chk_flipmesh[i]));
  // Blend entries count from 1, texture-blend entries from 0.
  WriteOneLine(out, "Blend=" + std::to_string(SelectedGadgetItem(w.cmb_blend[i]) + 1) + "    ");
  WriteOneLine(out, "Distance=" + TextFieldText(w.txt_override_camdist[i]));
  if (ButtonState(w.chk_shininess[i])) WriteOneLine(out, "Shininess=" + TextFieldText(w.txt_shininess[i]));
  if (ButtonState(w.chk_alpha[i])) WriteOneLine(out, "Alpha=" + TextFieldText(w.txt_alpha[i]));
  WriteOneLine(out, "TextureBlend=" + std::to_string(SelectedGadgetItem(w.cmb_texblend[i])) + "    ");
  WriteOneLine(out, "Offset=" + TextFieldText(w.txt_override_offset[i]));
  WriteOneLine(out, "[/MESH" + tag + "]");
  WriteOneLine(out, "");
}

void WriteHead(Stream& out, Wizard& w) {
  WriteOneLine(out, "?VXS");
  WriteOneLine(out, "# Vexlarin Script - Output by Vexlarin Script Frontend " + w.version_text);
  WriteOneLine(out, std::string("# Use only with the Vexlarin Tileset Renderer from ") + kMakerHost);
  WriteOneLine(out, "");
  WriteOneLine(out, "[PROJECT]");
  WriteOneLine(out, "Advanced=" + std::to_string(w.advanced_mode) + "   #not needed for render!");
  WriteOneLine(out, "Default_InDir=" + w.dir_input + "   #not needed for render!");
  WriteOneLine(out, "Default_OutDir=" + w.dir_output + "   #not needed for render!");
  WriteOneLine(out, "Default_ScriptDir=" + w.dir_scripts + "   #not needed for render!");
  WriteOneLine(out, "[/PROJECT]");
  WriteOneLine(out, "");
  WriteOneLine(out, "[HARDWARE]");
  WriteOneLine(out, ButtonState(w.opt_16bit) ? "VideoMode=16" : "VideoMode=32");
  WriteOneLine(out, "Dither16=" + State(w.chk_dither16));
  WriteOneLine(out, "[/HARDWARE]");
  WriteOneLine(out, "");
}

void WriteCameraAndLights(Stream& out, Wizard& w) {
  WriteOneLine(out, "[CAMERA]");
  WriteOneLine(out, "Elevation=" + std::to_string(w.camera_elevation));
  WriteOneLine(out, "UseManualOrbitRange=" + State(w.chk_manual_orbits) +
                        "  # if set to 1 uses manualorbitrange instead of checkedorbits");
  WriteOneLine(out, "ManualOrbitRange=" + TextFieldText(w.txt_manual_orbits));
  WriteOneLine(out, "CheckedOrbits=" + TextFieldText(w.txt_orbits));
  WriteOneLine(out, "Clockwise=" + State(w.chk_clockwise));
  WriteOneLine(out, "Ortho=" + State(w.chk_orthographic));
  WriteOneLine(out, "[/CAMERA]");
  WriteOneLine(out, "");
  WriteOneLine(out, "[LIGHTS]");
  WriteLine(out, TextAreaText(w.txt_lights));  // the whole area in one piece, LF breaks kept
  WriteOneLine(out, "[/LIGHTS]");
  WriteOneLine(out, "");
}

void WriteRenderer(Stream& out, Wizard& w) {
  WriteOneLine(out, "[RENDERER]");
  WriteOneLine(out, "Background=" + TextFieldText(w.txt_bg_r) + "," + TextFieldText(w.txt_bg_g) + "," +
                        TextFieldText(w.txt_bg_b));
  if (ButtonState(w.chk_png_alpha))
    for (const char* line : {"TextureFilter=.png,2", "TextureFilter=.PNG,2", "TextureFilter=.Png,2"})
      WriteOneLine(out, line);
  if (ButtonState(w.chk_bmp_mask))
    for (const char* line : {"TextureFilter=.bmp,4", "TextureFilter=.BMP,4", "TextureFilter=.Bmp,4"})
      WriteOneLine(out, line);
  if (ButtonState(w.chk_mipmap)) WriteOneLine(out, "TextureFilter=,8");
  if (ButtonState(w.chk_color_filter)) WriteOneLine(out, "TextureFilter=,1");
  WriteLine(out, TextAreaText(w.txt_texfilters));  // the same
  WriteOneLine(out, "[/RENDERER]");
  WriteOneLine(out, "");
}

// 0 for "no breaks", whatever the by-mesh box still holds from before; by angle 1,
// by angle and mesh 2.
int FilenameMode(Wizard& w) {
  if (!ButtonState(w.opt_pages_by_angle)) return 0;
  return 1 + ButtonState(w.chk_pages_by_mesh);
}

void WriteOutput(Stream& out, Wizard& w) {
  WriteOneLine(out, "[OUTPUT]");
  WriteOneLine(out, "SpriteTable=" + TextFieldText(w.txt_sprite_w) + "," + TextFieldText(w.txt_sprite_h) + "," +
                        TextFieldText(w.txt_table_cols) + "," + TextFieldText(w.txt_table_rows));
  WriteOneLine(out, "AddFooter=" + State(w.chk_footer));
  WriteOneLine(out, "FooterText=" + TextFieldText(w.txt_footer));
  WriteOneLine(out, "FilenameMode=" + std::to_string(FilenameMode(w)));
  WriteOneLine(out, ButtonState(w.opt_png) ? "Format=PNG" : "Format=BMP");
  WriteOneLine(out, "SaveMask=" + State(w.chk_separate_mask) + "    #Only effects bmp mode");
  WriteOneLine(out, "Outline=" + State(w.chk_outline) + "    ");
  WriteOneLine(out, "OutlineAlpha=" + State(w.chk_outline_avg) + "    ");
  WriteOneLine(out, "OutlineColor=" + TextFieldText(w.txt_outline_rgb));
  WriteOneLine(out, "FilenamePrefix=" + TextFieldText(w.txt_prefix));
  WriteOneLine(out, "[/OUTPUT]");
  WriteOneLine(out, "");
  WriteOneLine(out, "");
  WriteOneLine(out, "--END--");
}

}  // namespace

bool WriteScriptFile(Wizard& w, const std::string& path) {
  StreamPtr out = WriteFile(path);
  if (!out) return false;

  WriteHead(*out, w);
  for (int i = 0; i < kStageCount; ++i)
    if (!TextFieldText(w.txt_mesh[i]).empty()) WriteStageBlock(*out, w, i);
  WriteCameraAndLights(*out, w);
  WriteRenderer(*out, w);
  WriteOutput(*out, w);
  if (!CloseFile(out)) return false;

  // The hand-off script is the renderer's and the editor's, never the user's current
  // script, whatever the program folder's path holds.
  if (path.find(".vxs") != std::string::npos && path != HandOffScriptPath(w)) w.script_filename = path;
  return true;
}

bool WriteScriptFileOrReport(Wizard& w, const std::string& path) {
  if (WriteScriptFile(w, path)) return true;
  Notify("Error - could not save " + path, true);
  return false;
}
