// The key tables of the job script's sections: what each key's value sets.
#include <string>

#include "creator/script/camera_lists.h"
#include "creator/script/script_read_state.h"
#include "creator/script/split_field.h"

namespace {

int32_t Number(const std::string& value) { return ToInt(value); }
// A check box read from a number: off for 0, on for any other number.
bool Checked(const std::string& value) { return Number(value) != 0; }
// Field k of a comma list, counted from 1 as in CutLine's call, so Part("10,20,30", 2) is "20".
std::string Part(const std::string& value, int k) { return SplitField(value, k, ","); }
// A plain substring test: tokens are closed by "+" on both sides, so "+16+" never holds "+1+",
// while the joined text "+1++16+" holds both.
bool Holds(const std::string& value, const char* token) { return value.find(token) != std::string::npos; }

// ---- stage blocks [MESH0] to [MESH9]

void StageFilename(ScriptRead& r, int i, const std::string& v) { SetText(r, r.w.txt_mesh[i], v); }
void StageTexture2(ScriptRead& r, int i, const std::string& v) { SetText(r, r.w.txt_tex2[i], v); }
// A shininess line switches its box on; no value the file can give switches it off again.
void StageShininess(ScriptRead& r, int i, const std::string& v) {
  SetText(r, r.w.txt_shininess[i], v);
  SetState(r, r.w.chk_shininess[i], true);
}
// As with shininess, the alpha box is only ever switched on here.
void StageAlpha(ScriptRead& r, int i, const std::string& v) {
  SetText(r, r.w.txt_alpha[i], v);
  SetState(r, r.w.chk_alpha[i], true);
}
void StageRgb(ScriptRead& r, int i, const std::string& v) { SetText(r, r.w.txt_rgb[i], v); }
void StageDistance(ScriptRead& r, int i, const std::string& v) { SetText(r, r.w.txt_override_camdist[i], v); }
// Four comma fields in the order sequence, from, to, step.
void StageFrames(ScriptRead& r, int i, const std::string& v) {
  SetText(r, r.w.txt_anim_seq[i], Part(v, 1));
  SetText(r, r.w.txt_anim_from[i], Part(v, 2));
  SetText(r, r.w.txt_anim_to[i], Part(v, 3));
  SetText(r, r.w.txt_anim_step[i], Part(v, 4));
}
void StageUseUV2(ScriptRead& r, int i, const std::string& v) { SetState(r, r.w.chk_tex2_uv[i], Checked(v)); }
void StageSwapYZ(ScriptRead& r, int i, const std::string& v) { SetState(r, r.w.chk_swapzy[i], Checked(v)); }
void StageFlip(ScriptRead& r, int i, const std::string& v) { SetState(r, r.w.chk_flipmesh[i], Checked(v)); }
void StageWire(ScriptRead& r, int i, const std::string& v) { SetState(r, r.w.chk_wireframe[i], Checked(v)); }
// All five boxes are set from every fx value, so a box whose token is absent is switched off. The
// tokens are the ones ComposeStageFX writes: "+2++32+" switches on vertex colours and alpha
// blending and switches the other three off.
void StageFx(ScriptRead& r, int i, const std::string& v) {
  SetState(r, r.w.chk_fullbright[i], Holds(v, "+1+"));
  SetState(r, r.w.chk_vertexcolors[i], Holds(v, "+2+"));
  SetState(r, r.w.chk_flatshaded[i], Holds(v, "+4+"));
  SetState(r, r.w.chk_backfaces[i], Holds(v, "+16+"));
  SetState(r, r.w.chk_alphablend[i], Holds(v, "+32+"));
}
void StageOffset(ScriptRead& r, int i, const std::string& v) { SetText(r, r.w.txt_override_offset[i], v); }
// Blend entries are counted from 1 in the file; anything outside the three entries
// selects the first.
void StageBlend(ScriptRead& r, int i, const std::string& v) {
  // Widened to 64 bits so that subtracting 1 from the smallest int32_t cannot overflow. "1" gives
  // entry 0, "3" gives entry 2, and "0" or "4" give -1 or 3, which select entry 0.
  int64_t n = int64_t{Number(v)} - 1;
  SetItem(r, r.w.cmb_blend[i], n < 0 || n > 2 ? 0 : static_cast<int>(n));
}
// Texture-blend entries are counted from 0; anything outside the six selects "Mult".
void StageTextureBlend(ScriptRead& r, int i, const std::string& v) {
  int32_t n = Number(v);
  // "0" to "5" select that entry; "6" or "-1" select entry 2.
  SetItem(r, r.w.cmb_texblend[i], n < 0 || n > 5 ? 2 : n);
}

// ReadSection compares these keys with the trimmed, lower-cased key of a line and applies the
// first row that matches. A key with no row is skipped.
constexpr KeyRow kStageKeys[] = {
    {"filename", StageFilename}, {"texturelayer2", StageTexture2}, {"shininess", StageShininess},
    {"alpha", StageAlpha},       {"rgb", StageRgb},                {"distance", StageDistance},
    {"frames", StageFrames},     {"useuv2", StageUseUV2},          {"swapyz", StageSwapYZ},
    {"flip", StageFlip},         {"wire", StageWire},              {"fx", StageFx},
    {"offset", StageOffset},     {"blend", StageBlend},            {"textureblend", StageTextureBlend},
};

// ---- [PROJECT]

void ProjectAdvanced(ScriptRead& r, int, const std::string& v) { r.w.advanced_mode = Number(v); }
// The folder keys set the wizard's fields at once instead of being gathered. An empty or "NULL"
// value empties the folder.
void ProjectInDir(ScriptRead& r, int, const std::string& v) { r.w.dir_input = v; }
void ProjectOutDir(ScriptRead& r, int, const std::string& v) { r.w.dir_output = v; }
void ProjectScriptDir(ScriptRead& r, int, const std::string& v) { r.w.dir_scripts = v; }

constexpr KeyRow kProjectKeys[] = {
    {"advanced", ProjectAdvanced},
    {"default_indir", ProjectInDir},
    {"default_outdir", ProjectOutDir},
    {"default_scriptdir", ProjectScriptDir},
};

// ---- [HARDWARE]

void HardwareVideoMode(ScriptRead& r, int, const std::string& v) {
  // Only exactly "16" picks 16-bit. Any other value, "32" or an empty one included, picks 32-bit.
  SetState(r, r.w.opt_16bit, v == "16");
  SetState(r, r.w.opt_32bit, v != "16");
}
// Only exactly "1" switches dithering on; "2" or "yes" switch it off, unlike Checked.
void HardwareDither(ScriptRead& r, int, const std::string& v) { SetState(r, r.w.chk_dither16, v == "1"); }

constexpr KeyRow kHardwareKeys[] = {
    {"videomode", HardwareVideoMode},
    {"dither16", HardwareDither},
};

// ---- [RENDERER]

void RendererBackground(ScriptRead& r, int, const std::string& v) {
  // The three comma parts go to the red, green and blue fields in that order.
  SetText(r, r.w.txt_bg_r, Part(v, 1));
  SetText(r, r.w.txt_bg_g, Part(v, 2));
  SetText(r, r.w.txt_bg_b, Part(v, 3));
}
// The values of the basic filter boxes switch their box on; any other filter joins
// the advanced area once, unless that area's text holds it already.
void RendererTextureFilter(ScriptRead& r, int, const std::string& v) {
  // Only the match against the basic boxes ignores case, so ".PNG,2" switches the PNG box on. The
  // advanced line keeps v as written. The test against the index uses v unchanged.
  const std::string lower = Lower(v);
  if (lower == ".png,2")
    SetState(r, r.w.chk_png_alpha, true);
  else if (lower == ".bmp,4")
    SetState(r, r.w.chk_bmp_mask, true);
  else if (lower == ",8")
    SetState(r, r.w.chk_mipmap, true);
  else if (lower == ",1")
    SetState(r, r.w.chk_color_filter, true);
  else if (!IndexContains(r.texfilter_index, v))
    AddTexFilterLine(r, "TextureFilter=" + v + "\n");
}

// Each [RENDERER] line is handled on its own, so several "TextureFilter=" lines can each add a
// filter.
constexpr KeyRow kRendererKeys[] = {
    {"background", RendererBackground},
    {"texturefilter", RendererTextureFilter},
};

// ---- [CAMERA]

// A value that is no preset goes into the custom field first, where the elevation
// rule takes it from. The elevation itself is applied once the file is read: only
// the last value and the last custom text decide the result.
void CameraElevation(ScriptRead& r, int, const std::string& v) {
  int32_t n = Number(v);
  // 20 is no preset, so the custom field gets "20". 30 is a preset, so the field keeps its text,
  // and SetElevation later turns on the radio at 30 / 15 = 2.
  if (!IsPresetElevation(n)) SetText(r, r.w.txt_custom_elevation, std::to_string(n));
  r.elevation_read = true;
  r.elevation = n;
}
// Through Checked, so any nonzero number turns manual orbits on.
void CameraUseManual(ScriptRead& r, int, const std::string& v) { SetState(r, r.w.chk_manual_orbits, Checked(v)); }
void CameraManualRange(ScriptRead& r, int, const std::string& v) { SetText(r, r.w.txt_manual_orbits, v); }
// Only the list text is gathered here. OverlayScriptFile sets the orbit boxes from it after the
// gathered controls are applied.
void CameraCheckedOrbits(ScriptRead& r, int, const std::string& v) { SetText(r, r.w.txt_orbits, v); }
// Like dither, both switches need exactly "1".
void CameraClockwise(ScriptRead& r, int, const std::string& v) { SetState(r, r.w.chk_clockwise, v == "1"); }
void CameraOrtho(ScriptRead& r, int, const std::string& v) { SetState(r, r.w.chk_orthographic, v == "1"); }

constexpr KeyRow kCameraKeys[] = {
    {"elevation", CameraElevation},         {"usemanualorbitrange", CameraUseManual},
    {"manualorbitrange", CameraManualRange}, {"checkedorbits", CameraCheckedOrbits},
    {"clockwise", CameraClockwise},         {"ortho", CameraOrtho},
};

// ---- [OUTPUT]

void OutputFormat(ScriptRead& r, int, const std::string& v) {
  // The match is case-sensitive: "bmp" selects PNG.
  SetState(r, r.w.opt_bmp, v == "BMP");
  SetState(r, r.w.opt_png, v != "BMP");
}
void OutputFilenameMode(ScriptRead& r, int, const std::string& v) {
  // A value other than "0", "1" or "2" leaves all four controls as they were. "0" selects no page
  // naming and disables the mesh box, switched off. "1" selects naming by angle with the mesh box
  // enabled and off. "2" also turns that box on.
  if (v != "0" && v != "1" && v != "2") return;
  const bool by_angle = v != "0";
  SetEnabled(r, r.w.chk_pages_by_mesh, by_angle);
  SetState(r, r.w.chk_pages_by_mesh, v == "2");
  SetState(r, r.w.opt_pages_by_angle, by_angle);
  SetState(r, r.w.opt_pages_none, !by_angle);
}
void OutputSaveMask(ScriptRead& r, int, const std::string& v) { SetState(r, r.w.chk_separate_mask, Checked(v)); }
void OutputOutlineColor(ScriptRead& r, int, const std::string& v) {
  // The outline colour is rebuilt from the first three parts only, so a fourth part is dropped.
  SetText(r, r.w.txt_outline_rgb, Part(v, 1) + "," + Part(v, 2) + "," + Part(v, 3));
}
void OutputOutline(ScriptRead& r, int, const std::string& v) { SetState(r, r.w.chk_outline, Checked(v)); }
void OutputOutlineAlpha(ScriptRead& r, int, const std::string& v) { SetState(r, r.w.chk_outline_avg, Checked(v)); }
void OutputPrefix(ScriptRead& r, int, const std::string& v) { SetText(r, r.w.txt_prefix, v); }
// Sprite width, sprite height, then table columns and rows.
void OutputSpriteTable(ScriptRead& r, int, const std::string& v) {
  SetText(r, r.w.txt_sprite_w, Part(v, 1));
  SetText(r, r.w.txt_sprite_h, Part(v, 2));
  SetText(r, r.w.txt_table_cols, Part(v, 3));
  SetText(r, r.w.txt_table_rows, Part(v, 4));
}
void OutputAddFooter(ScriptRead& r, int, const std::string& v) { SetState(r, r.w.chk_footer, Checked(v)); }
void OutputFooterText(ScriptRead& r, int, const std::string& v) { SetText(r, r.w.txt_footer, v); }

constexpr KeyRow kOutputKeys[] = {
    {"format", OutputFormat},           {"filenamemode", OutputFilenameMode},
    {"savemask", OutputSaveMask},       {"outlinecolor", OutputOutlineColor},
    {"outline", OutputOutline},         {"outlinealpha", OutputOutlineAlpha},
    {"filenameprefix", OutputPrefix},   {"spritetable", OutputSpriteTable},
    {"addfooter", OutputAddFooter},     {"footertext", OutputFooterText},
};

}  // namespace

// The spans point at these namespace-scope constant tables, which last as long as the program, so
// Sections can keep them in its static array.
std::span<const KeyRow> StageKeys() { return kStageKeys; }
std::span<const KeyRow> ProjectKeys() { return kProjectKeys; }
std::span<const KeyRow> HardwareKeys() { return kHardwareKeys; }
std::span<const KeyRow> RendererKeys() { return kRendererKeys; }
std::span<const KeyRow> CameraKeys() { return kCameraKeys; }
std::span<const KeyRow> OutputKeys() { return kOutputKeys; }
