// The job script writer: the wizard's controls and job variables as a script file.
#include "creator/script/script_writer.h"

#include <string>

#include "creator/wizard/maker_site.h"

namespace {

std::string State(Gadget* button) { return ButtonState(button) ? "1" : "0"; }

void WriteStageBlock(Stream& out, Wizard& w, int i) {
  const std::string tag = std::to_string(i);
  WriteLine(out, "[MESH" + tag + "]");
  WriteLine(out, "Filename=" + TextFieldText(w.txt_mesh[i]));
  WriteLine(out, "TextureLayer2=" + TextFieldText(w.txt_tex2[i]));
  WriteLine(out, "Frames=" + TextFieldText(w.txt_anim_seq[i]) + "," + TextFieldText(w.txt_anim_from[i]) + "," +
                     TextFieldText(w.txt_anim_to[i]) + "," + TextFieldText(w.txt_anim_step[i]));
  WriteLine(out, "FX=" + w.stage_fx[i] + "     ");
  WriteLine(out, "Wire=" + State(w.chk_wireframe[i]));
  WriteLine(out, "RGB=" + TextFieldText(w.txt_rgb[i]));
  WriteLine(out, "UseUV2=" + State(w.chk_tex2_uv[i]));
  WriteLine(out, "SwapYZ=" + State(w.chk_swapzy[i]));
  WriteLine(out, "Flip=" + State(w.chk_flipmesh[i]));
  // Blend entries count from 1, texture-blend entries from 0.
  WriteLine(out, "Blend=" + std::to_string(SelectedGadgetItem(w.cmb_blend[i]) + 1) + "    ");
  WriteLine(out, "Distance=" + TextFieldText(w.txt_override_camdist[i]));
  if (ButtonState(w.chk_shininess[i])) WriteLine(out, "Shininess=" + TextFieldText(w.txt_shininess[i]));
  if (ButtonState(w.chk_alpha[i])) WriteLine(out, "Alpha=" + TextFieldText(w.txt_alpha[i]));
  WriteLine(out, "TextureBlend=" + std::to_string(SelectedGadgetItem(w.cmb_texblend[i])) + "    ");
  WriteLine(out, "Offset=" + TextFieldText(w.txt_override_offset[i]));
  WriteLine(out, "[/MESH" + tag + "]");
  WriteLine(out, "");
}

void WriteHead(Stream& out, Wizard& w) {
  WriteLine(out, "?VXS");
  WriteLine(out, "# Vexlarin Script - Output by Vexlarin Script Frontend " + w.version_text);
  WriteLine(out, std::string("# Use only with the Vexlarin Tileset Renderer from ") + kMakerHost);
  WriteLine(out, "");
  WriteLine(out, "[PROJECT]");
  WriteLine(out, "Advanced=" + std::to_string(w.advanced_mode) + "   #not needed for render!");
  WriteLine(out, "Default_InDir=" + w.dir_input + "   #not needed for render!");
  WriteLine(out, "Default_OutDir=" + w.dir_output + "   #not needed for render!");
  WriteLine(out, "Default_ScriptDir=" + w.dir_scripts + "   #not needed for render!");
  WriteLine(out, "[/PROJECT]");
  WriteLine(out, "");
  WriteLine(out, "[HARDWARE]");
  WriteLine(out, ButtonState(w.opt_16bit) ? "VideoMode=16" : "VideoMode=32");
  WriteLine(out, "Dither16=" + State(w.chk_dither16));
  WriteLine(out, "[/HARDWARE]");
  WriteLine(out, "");
}

void WriteCameraAndLights(Stream& out, Wizard& w) {
  WriteLine(out, "[CAMERA]");
  WriteLine(out, "Elevation=" + std::to_string(w.camera_elevation));
  WriteLine(out, "UseManualOrbitRange=" + State(w.chk_manual_orbits) +
                     "  # if set to 1 uses manualorbitrange instead of checkedorbits");
  WriteLine(out, "ManualOrbitRange=" + TextFieldText(w.txt_manual_orbits));
  WriteLine(out, "CheckedOrbits=" + TextFieldText(w.txt_orbits));
  WriteLine(out, "Clockwise=" + State(w.chk_clockwise));
  WriteLine(out, "Ortho=" + State(w.chk_orthographic));
  WriteLine(out, "[/CAMERA]");
  WriteLine(out, "");
  WriteLine(out, "[LIGHTS]");
  WriteLine(out, TextAreaText(w.txt_lights));  // the whole area in one piece, LF breaks kept
  WriteLine(out, "[/LIGHTS]");
  WriteLine(out, "");
}

void WriteRenderer(Stream& out, Wizard& w) {
  WriteLine(out, "[RENDERER]");
  WriteLine(out, "Background=" + TextFieldText(w.txt_bg_r) + "," + TextFieldText(w.txt_bg_g) + "," +
                     TextFieldText(w.txt_bg_b));
  if (ButtonState(w.chk_png_alpha))
    for (const char* line : {"TextureFilter=.png,2", "TextureFilter=.PNG,2", "TextureFilter=.Png,2"})
      WriteLine(out, line);
  if (ButtonState(w.chk_bmp_mask))
    for (const char* line : {"TextureFilter=.bmp,4", "TextureFilter=.BMP,4", "TextureFilter=.Bmp,4"})
      WriteLine(out, line);
  if (ButtonState(w.chk_mipmap)) WriteLine(out, "TextureFilter=,8");
  if (ButtonState(w.chk_color_filter)) WriteLine(out, "TextureFilter=,1");
  WriteLine(out, TextAreaText(w.txt_texfilters));
  WriteLine(out, "[/RENDERER]");
  WriteLine(out, "");
}

// 0 for "no breaks", whatever the by-mesh box still holds from before; by angle 1,
// by angle and mesh 2.
int FilenameMode(Wizard& w) {
  if (!ButtonState(w.opt_pages_by_angle)) return 0;
  return 1 + ButtonState(w.chk_pages_by_mesh);
}

void WriteOutput(Stream& out, Wizard& w) {
  WriteLine(out, "[OUTPUT]");
  WriteLine(out, "SpriteTable=" + TextFieldText(w.txt_sprite_w) + "," + TextFieldText(w.txt_sprite_h) + "," +
                     TextFieldText(w.txt_table_cols) + "," + TextFieldText(w.txt_table_rows));
  WriteLine(out, "AddFooter=" + State(w.chk_footer));
  WriteLine(out, "FooterText=" + TextFieldText(w.txt_footer));
  WriteLine(out, "FilenameMode=" + std::to_string(FilenameMode(w)));
  WriteLine(out, ButtonState(w.opt_png) ? "Format=PNG" : "Format=BMP");
  WriteLine(out, "SaveMask=" + State(w.chk_separate_mask) + "    #Only effects bmp mode");
  WriteLine(out, "Outline=" + State(w.chk_outline) + "    ");
  WriteLine(out, "OutlineAlpha=" + State(w.chk_outline_avg) + "    ");
  WriteLine(out, "OutlineColor=" + TextFieldText(w.txt_outline_rgb));
  WriteLine(out, "FilenamePrefix=" + TextFieldText(w.txt_prefix));
  WriteLine(out, "[/OUTPUT]");
  WriteLine(out, "");
  WriteLine(out, "");
  WriteLine(out, "--END--");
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
