// "Review / Edit Script (adv.)": the job goes to the editor as the hand-off script
// and comes back from it.
#include "creator/output/renderer_handoff.h"
#include "creator/wizard/render_flow.h"
#include "creator/wizard/renderer_launch.h"

void RunEditorHandOff(Wizard& w) {
  if (!WriteHandOffScript(w)) return;
  // The editor runs in the renderer folder: relative to the current folder, which
  // after any hand-off is the program folder again.
  ChangeDir("renderer/");
  // The editor is found through the program folder wherever the program was started
  // from; no shell, so the path arrives as one argument whatever blanks it holds. An
  // editor that cannot be started leaves the script as written.
  RunProgram(w.program_folder + "/renderer/Wendlepad", {HandOffScriptPath(w)});
  TakeBackHandOffScript(w);
}
