// The dependent-control rules: controls that only make sense while a switch is on are
// enabled with it, then the camera values and effect texts are refreshed. Enabling
// and disabling never clear a check or a text.
#include "creator/wizard/gadget_rules.h"

#include "creator/script/camera_lists.h"
#include "platform/platform.h"

void UpdateGadgetStates(Wizard& w) {
  SetGadgetEnabled(w.chk_separate_mask, !ButtonState(w.opt_png));
  SetGadgetEnabled(w.chk_pages_by_mesh, ButtonState(w.opt_pages_by_angle));

  const bool outline = ButtonState(w.chk_outline);
  SetGadgetEnabled(w.chk_outline_avg, outline);
  SetGadgetEnabled(w.txt_outline_rgb, outline);
  SetGadgetEnabled(w.btn_outline_pick, outline);

  SetGadgetEnabled(w.txt_footer, ButtonState(w.chk_footer));

  for (int i = 0; i < kStageCount; ++i) {
    SetGadgetEnabled(w.txt_shininess[i], ButtonState(w.chk_shininess[i]));
    SetGadgetEnabled(w.txt_alpha[i], ButtonState(w.chk_alpha[i]));
    const bool override_on = ButtonState(w.chk_override[i]);
    SetGadgetEnabled(w.txt_override_offset[i], override_on);
    SetGadgetEnabled(w.txt_override_camdist[i], override_on);
  }

  UpdateOrbitRangeMode(w);
  ComposeStageFX(w);
  BuildOrbitList(w);
  SetOrbitChecksFromList(w);
  SetElevation(w, w.camera_elevation);
}
