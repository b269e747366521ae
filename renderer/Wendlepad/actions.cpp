// What the editor's buttons and menu items do.
#include "renderer/Wendlepad/wendlepad.h"

bool DoGadgetAction(Wendlepad& pad) {
  Gadget* source = EventSource();
  if (source == pad.btn_cancel) return false;  // nothing written, nothing asked
  if (source == pad.btn_update) return !SaveScriptText(pad);
  return true;  // typing in the text area: nothing to do, no recolouring
}

void DoMenuAction(Wendlepad& pad) {
  switch (EventData()) {
    case MENU_NEW:
      pad.filename.clear();
      SetTextAreaText(pad.scripttext, "", 0, TEXTAREA_ALL, TEXTAREA_CHARS);
      break;
    case MENU_OPEN:
      // A failed load (or a cancelled requester) keeps the text; filename keeps the
      // requester's result, so a later "Update and Exit" writes to that path.
      pad.filename = RequestFile("Select File to open", "Vexlarin Script(vxs):vxs;All Files:*", false,
                                 CurrentDir() + "/");
      readsetfilename(pad);
      break;
    default:
      break;
  }
}
