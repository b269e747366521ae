// "Review / Edit Script (adv.)": the job goes to the editor as the hand-off script
// and comes back from it.
#include "creator/script/script_reader.h"
#include "creator/script/script_writer.h"
#include "creator/wizard/gadget_rules.h"
#include "creator/wizard/render_flow.h"

void RunEditorHandOff(Wizard& w) {
  const std::string script = HandOffScriptPath(w);
  // An old job left in the script must not reach the editor, nor come back as this
  // one.
  if (!WriteScriptFileOrReport(w, script)) {
    ChangeDir(w.program_folder);  // where every hand-off leaves the program
    return;
  }

  // The editor runs in the renderer folder: relative to the current folder, which
  // after any hand-off is the program folder again.
  ChangeDir("renderer/");
  // The editor is found through the program folder wherever the program was started
  // from; no shell, so the path arrives as one argument whatever blanks it holds. An
  // editor that cannot be started leaves the script as written.
  RunProgram(w.program_folder + "/renderer/Wendlepad", {script});
  ChangeDir(w.program_folder);

  ReadScriptFile(w, script);
  UpdateGadgetStates(w);
}
