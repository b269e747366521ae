// The dependent-control rules: controls that only make sense while a switch is on are
// enabled with it, then the camera values and effect texts are refreshed. Enabling
// and disabling never clear a check or a text.
#include "creator/wizard/gadget_rules.h"

#include "creator/script/camera_lists.h"
#include "platform/platform.h"

namespace {

void EnableWhen(bool on, Gadget* g) {
  if (on)
    EnableGadget(g);
  else
    DisableGadget(g);
}

}  // namespace

void UpdateGadgetStates(Wizard& w) {
  EnableWhen(!ButtonState(w.opt_png), w.chk_separate_mask);
  EnableWhen(ButtonState(w.opt_pages_by_angle), w.chk_pages_by_mesh);

  const bool outline = ButtonState(w.chk_outline);
  EnableWhen(outline, w.chk_outline_avg);
  EnableWhen(outline, w.txt_outline_rgb);
  EnableWhen(outline, w.btn_outline_pick);

  EnableWhen(ButtonState(w.chk_footer), w.txt_footer);

  for (int i = 0; i < kStageCount; ++i) {
    EnableWhen(ButtonState(w.chk_shininess[i]), w.txt_shininess[i]);
    EnableWhen(ButtonState(w.chk_alpha[i]), w.txt_alpha[i]);
    const bool override_on = ButtonState(w.chk_override[i]);
    EnableWhen(override_on, w.txt_override_offset[i]);
    EnableWhen(override_on, w.txt_override_camdist[i]);
  }

  UpdateOrbitRangeMode(w);
  ComposeStageFX(w);
  BuildOrbitList(w);
  SetOrbitChecksFromList(w);
  SetElevation(w, w.camera_elevation);
}
