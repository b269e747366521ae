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
    case MENU_OPEN: {
      // A cancelled requester or a failed load changes nothing: the editor keeps the
      // text and the file it saves to, so "Update and Exit" never writes this text
      // over a file the user only tried to open.
      const std::string kept = pad.filename;
      pad.filename = RequestFile("Select File to open", "Vexlarin Script(vxs):vxs;All Files:*", false,
                                 CurrentDir() + "/");
      if (!readsetfilename(pad)) pad.filename = kept;
      break;
    }
    default:
      break;
  }
}
