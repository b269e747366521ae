// Gadget actions: the stage controls first (every stage is looked at), then the single
// controls in a fixed order, where the first match ends the dispatch.
#include "creator/wizard/dispatcher.h"

#include <algorithm>
#include <initializer_list>

#include "creator/job/maker_site.h"
#include "creator/script/camera_lists.h"
#include "creator/wizard/frame.h"
#include "creator/wizard/gadget_rules.h"
#include "creator/wizard/pickers.h"
#include "creator/wizard/render_flow.h"
#include "creator/wizard/renderer_launch.h"
#include "creator/wizard/script_files.h"
#include "creator/wizard/steps.h"
#include "platform/platform.h"

namespace {

// Each multiple of 15 from 0 to 345, one per orbit box; the All button writes it to the orbits
// list and then sets the boxes from that list.
const char* const kAllOrbits =
    "0,15,30,45,60,75,90,105,120,135,150,165,180,195,210,225,240,255,270,285,300,315,330,345";

// A straight search of a short brace list: true when source equals any entry.
bool IsOneOf(Gadget* source, std::initializer_list<Gadget*> gadgets) {
  return std::find(gadgets.begin(), gadgets.end(), source) != gadgets.end();
}

// The position of source in a fixed array, or -1 when it is absent; callers test the result with
// >= 0.
template <size_t N>
int IndexIn(Gadget* source, const std::array<Gadget*, N>& gadgets) {
  for (size_t k = 0; k < N; ++k)
    if (gadgets[k] == source) return static_cast<int>(k);
  return -1;
}

// Called once per stage with the same source; each branch compares only stage i's controls, so
// only the stage that owns the control acts.
void DoStageAction(Wizard& w, Gadget* source, int i) {
  if (source == w.btn_mesh_browse[i]) {
    RequestMeshFile(w, i);
  } else if (source == w.btn_tex2_browse[i]) {
    RequestTextureFile(w, i);
  } else if (source == w.btn_mesh_clear[i]) {
    // Clearing a mesh also puts its offset back to "0,0,0" before the name is emptied; the script
    // writer skips a stage whose mesh field is empty.
    SetGadgetText(w.txt_override_offset[i], "0,0,0");
    SetGadgetText(w.txt_mesh[i], "");
    ShowStage(w, i);
  } else if (source == w.btn_tex2_clear[i]) {
    SetGadgetText(w.txt_tex2[i], "");
    ShowStage(w, i);
  } else if (source == w.btn_rgb_pick[i]) {
    PickColourText(w.txt_rgb[i]);
    ShowStage(w, i);
  } else if (IsOneOf(source, {w.chk_override[i], w.chk_shininess[i], w.chk_alpha[i]})) {
    UpdateGadgetStates(w);
  } else if (IsOneOf(source, {w.chk_fullbright[i], w.chk_vertexcolors[i], w.chk_flatshaded[i], w.chk_backfaces[i],
                              w.chk_alphablend[i]})) {
    ComposeStageFX(w);
  }
}

// The single controls, in the order in which they are compared.
void DoChainAction(Wizard& w, Gadget* source) {
  // Compared top to bottom, and the first equal control ends the chain, so a gadget listed twice
  // acts only at its first place.
  if (source == w.tab_steps) {
    ShowStep(w);
  } else if (source == w.btn_load) {
    LoadScript(w);
  } else if (source == w.btn_save) {
    ApplyScriptSaveRule(w, true);
  } else if (source == w.btn_saveas) {
    SaveScriptAs(w);
  } else if (source == w.chk_footer) {
    UpdateGadgetStates(w);
  } else if (source == w.tab_stages) {
    ShowStage(w, SelectedGadgetItem(w.tab_stages));
  } else if (source == w.btn_help) {
    OpenURL("file://" + w.program_folder + "/help/tutorial.html");
  } else if (source == w.btn_website) {
    OpenURL(MakerAddress());
  } else if (source == w.btn_edit_script) {
    RunEditorHandOff(w);
  } else if (source == w.btn_orbits_none) {
    SetGadgetText(w.txt_orbits, "");
    SetOrbitChecksFromList(w);
  } else if (source == w.btn_orbits_all) {
    SetGadgetText(w.txt_orbits, kAllOrbits);
    SetOrbitChecksFromList(w);
  } else if (source == w.chk_manual_orbits) {
    UpdateOrbitRangeMode(w);
  } else if (IndexIn(source, w.chk_orbit) >= 0) {
    BuildOrbitList(w);
  } else if (int k = IndexIn(source, w.opt_elevation); k >= 0) {
    SetElevation(w, 15 * k);
  } else if (source == w.opt_custom_elevation) {
    // The custom angle is whatever number the text field converts to, read at the moment the radio
    // is chosen.
    SetElevation(w, ToInt(TextFieldText(w.txt_custom_elevation)));
  } else if (source == w.btn_set_zoom) {
    LaunchRenderer(w, "--c");
  } else if (source == w.btn_bg_pick) {
    PickBackgroundColour(w);
  } else if (source == w.btn_outline_pick) {
    PickColourText(w.txt_outline_rgb);
  } else if (IsOneOf(source, {w.opt_pages_none, w.opt_pages_by_angle, w.opt_png, w.opt_bmp, w.opt_16bit,
                              w.chk_outline, w.opt_32bit, w.chk_dither16, w.chk_mipmap})) {
    UpdateGadgetStates(w);
  } else if (source == w.btn_set_camera) {
    LaunchRenderer(w, "--c");
  } else if (source == w.btn_light_wizard) {
    LaunchRenderer(w, "--l");
  } else if (source == w.btn_render) {
    RunRenderFlow(w);
  }
}

}  // namespace

// Returns early when no gadget raised the event; otherwise the stage pass and the chain both run
// for the same source.
void DoWizardAction(Wizard& w) {
  Gadget* source = EventSource();
  if (!source) return;
  for (int i = 0; i < kStageCount; ++i) DoStageAction(w, source, i);
  DoChainAction(w, source);
}
