// The input step: a tab strip of ten animation stages, each with its own panel that
// carries an identical set of 37 controls.
#include <array>
#include <span>
#include <string>

#include "creator/wizard/step_controls.h"
#include "creator/wizard/steps.h"

namespace {

// The item positions are what the job script stores, so their order is fixed.
constexpr const char* kBlendItems[] = {"Alpha", "Multiply", "Add"};
// The stage table preselects index 2 of these items, "Mult", for every stage's texture blend box.
constexpr const char* kTexBlendItems[] = {"Override", "Alpha", "Mult", "Add", "Dot3", "Mul2"};

// Start text of both file fields of a stage, the source mesh and texture layer 2; the ".." button
// beside each one opens the requester that replaces it.
constexpr const char* kFileHint = "Click .. to browse ===>";

// One row per control of a stage set. Because member names a per-stage array inside Wizard rather
// than one handle, the same table builds all ten stages, and BuildStageSet stores each created
// handle at that stage's index.
struct StageControlSpec {
  ControlKind kind;
  PerStage<Gadget*> Wizard::*member;
  const char* text;  // caption, or a text field's start text
  int x, y, w, h;
  // Read only for ComboBox rows; other rows keep the empty default.
  std::span<const char* const> items = {};  // combo box items, in order
  int selected = 0;                         // combo box item selected at start
  // Only the two override fields set this; UpdateGadgetStates later enables them only while that
  // stage's override box is checked.
  bool disabled = false;                    // disabled once the set exists
};

using K = ControlKind;
using W = Wizard;

// Left column: rows at y 20, 45, 85, 135 and 160, labels 5 pixels lower than their
// fields. Right column: check boxes 16 pixels apart from y 20, value fields beside or
// below their box.
const StageControlSpec kStageControls[] = {
    {K::TextField, &W::txt_mesh, kFileHint, 80, 20, 185, 20},
    {K::Label, &W::lbl_mesh, "Source Mesh", 3, 25, 75, 15},
    {K::PushButton, &W::btn_mesh_browse, "..", 271, 20, 20, 20},
    {K::PushButton, &W::btn_mesh_clear, "X", 295, 20, 20, 20},
    {K::TextField, &W::txt_anim_seq, "0", 80, 45, 25, 20},
    {K::TextField, &W::txt_anim_from, "0", 107, 45, 25, 20},
    {K::TextField, &W::txt_anim_to, "AUTO", 133, 45, 50, 20},
    {K::TextField, &W::txt_anim_step, "1", 185, 45, 25, 20},
    {K::Label, &W::lbl_anim, "Animation:", 6, 50, 70, 15},
    {K::Label, &W::lbl_anim_hint, "(sequence, from, to, step)", 80, 65, 175, 15},
    {K::Label, &W::lbl_blend, "Blend Mode:", 5, 90, 80, 15},
    {K::ComboBox, &W::cmb_blend, "", 80, 85, 60, 20, kBlendItems, 0},
    {K::Label, &W::lbl_rgb, "RGB:", 155, 90, 30, 15},
    {K::TextField, &W::txt_rgb, "255,255,255", 185, 85, 80, 20},
    {K::PushButton, &W::btn_rgb_pick, "Color", 270, 85, 45, 20},
    {K::TextField, &W::txt_tex2, kFileHint, 80, 135, 185, 20},
    {K::Label, &W::lbl_tex2, "Texture layer 2", 3, 140, 75, 15},
    {K::PushButton, &W::btn_tex2_browse, "..", 271, 135, 20, 20},
    {K::PushButton, &W::btn_tex2_clear, "X", 295, 135, 20, 20},
    {K::Label, &W::lbl_texblend, "Texture Blend:", 5, 165, 75, 15},
    {K::ComboBox, &W::cmb_texblend, "", 80, 160, 60, 20, kTexBlendItems, 2},
    {K::CheckBox, &W::chk_tex2_uv, "Texture 2 uses alternate UV", 150, 165, 190, 15},
    {K::CheckBox, &W::chk_shininess, "Shininess (0-1.0)", 360, 20, 100, 15},
    {K::TextField, &W::txt_shininess, "1.0", 460, 20, 40, 16},
    {K::CheckBox, &W::chk_fullbright, "Fullbright - ignore lighting (1)", 360, 36, 160, 15},
    {K::CheckBox, &W::chk_vertexcolors, "Use mesh vertex colors (2)", 360, 52, 155, 15},
    {K::CheckBox, &W::chk_flatshaded, "Flatshaded (4)", 360, 68, 105, 15},
    {K::CheckBox, &W::chk_backfaces, "Show backfaces(16)", 360, 84, 125, 15},
    {K::CheckBox, &W::chk_alphablend, "Alpha blending(32)", 360, 100, 120, 15},
    {K::CheckBox, &W::chk_alpha, "Alpha (0-1.0)", 360, 132, 80, 15},
    {K::TextField, &W::txt_alpha, "0.5", 460, 132, 40, 16},
    {K::CheckBox, &W::chk_swapzy, "Swap Z and Y axis", 360, 164, 186, 15},
    {K::CheckBox, &W::chk_flipmesh, "Flip mesh", 360, 180, 125, 15},
    {K::CheckBox, &W::chk_wireframe, "Render as wireframe", 360, 196, 125, 15},
    {K::CheckBox, &W::chk_override, "Override Offset/Camdist (adv.):", 360, 212, 185, 15},
    {K::TextField, &W::txt_override_offset, "0,0,0", 360, 228, 80, 16, {}, 0, true},
    {K::TextField, &W::txt_override_camdist, "250,0.005", 445, 228, 80, 16, {}, 0, true},
};
// Pins the table at the 37 controls per stage; adding or removing a row means changing this count.
static_assert(std::size(kStageControls) == 37);

// Expects pnl_stage[stage] to exist already. Controls are created in table order, not screen
// order; for example, a text field comes before its label.
void BuildStageSet(Wizard& w, int stage) {
  Gadget* panel = w.pnl_stage[stage];
  for (const StageControlSpec& row : kStageControls) {
    Gadget* g = CreateControl(row.kind, row.text, row.x, row.y, row.w, row.h, panel);
    (w.*row.member)[stage] = g;
    if (row.kind == ControlKind::ComboBox) {
      for (const char* item : row.items) AddGadgetItem(g, item);
      // Selection comes after all items are added, so the index always refers to an existing item,
      // e.g. 0 "Alpha" for blend mode.
      SelectGadgetItem(g, row.selected);
    }
  }
  // A second pass, so disabling happens only once every control of the set exists.
  for (const StageControlSpec& row : kStageControls) {
    if (row.disabled) DisableGadget((w.*row.member)[stage]);
  }
}

}  // namespace

// Needs tab_steps from BuildFrame. The panel is hidden at the end, and ShowStep shows it while tab
// 1 is selected.
void BuildInputStep(Wizard& w) {
  w.pnl_input = CreatePanel(5, 5, ClientWidth(w.tab_steps) - 10, ClientHeight(w.tab_steps) - 20, w.tab_steps,
                            PANEL_GROUP, "Input Meshes and  Animation Data");
  w.tab_stages = CreateTabber(5, 19, ClientWidth(w.pnl_input) - 10, ClientHeight(w.pnl_input) - 20, w.pnl_input);
  AddGadgetItem(w.tab_stages, "Anim Stage 1", GADGETITEM_DEFAULT);
  // Only the first tab gets the full caption; the others show stage + 1, so stage 1 reads "2" and
  // the last one "10".
  for (int stage = 1; stage < kStageCount; ++stage) AddGadgetItem(w.tab_stages, std::to_string(stage + 1));

  for (int stage = 0; stage < kStageCount; ++stage) {
    // Every stage panel covers the whole client area of tab_stages, so they lie on top of each
    // other and ShowStage decides which one is visible.
    w.pnl_stage[stage] =
        CreatePanel(0, 0, ClientWidth(w.tab_stages), ClientHeight(w.tab_stages), w.tab_stages, PANEL_PLAIN, "");
    BuildStageSet(w, stage);
  }
  HideGadget(w.pnl_input);
}

// Every panel is hidden, then only the one matching stage is shown; a stage outside 0 to
// kStageCount - 1 leaves all ten hidden.
void ShowStage(Wizard& w, int stage) {
  for (int k = 0; k < kStageCount; ++k) {
    HideGadget(w.pnl_stage[k]);
    if (k == stage) ShowGadget(w.pnl_stage[k]);
  }
}
