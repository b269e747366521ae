// Hands the job to the external renderer and takes back what it changed.
#include "creator/wizard/renderer_launch.h"

#include "creator/output/renderer_handoff.h"
#include "creator/wizard/gadget_rules.h"
#include "creator/wizard/script_files.h"
#include "platform/platform.h"

void TakeBackHandOffScript(Wizard& w) {
  ChangeDir(w.program_folder);
  ReadScriptFile(w, HandOffScriptPath(w));
  UpdateGadgetStates(w);
}

int LaunchRenderer(Wizard& w, const std::string& mode) {
  ShowStartingNotice(w);
  if (!WriteHandOffScript(w)) return 0;
  ChangeDir(w.program_folder + "/renderer/");
  const int result = RunRendererForMarker(w, mode) ? 1 : 0;
  TakeBackHandOffScript(w);  // with whatever the renderer changed
  return result;
}
