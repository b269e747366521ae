// The editor's event loop.
#include "renderer/Wendlepad/wendlepad.h"

// True keeps the loop in RunWendlepad going, so any event not named here is simply passed over.
bool HandleWendlepadEvent(Wendlepad& pad, int id) {
  switch (id) {
    case EVENT_GADGETACTION:
      return DoGadgetAction(pad);
    case EVENT_WINDOWCLOSE:  // ends without writing or asking
      return false;
    case EVENT_MENUACTION:
      DoMenuAction(pad);
      return true;
    default:
      return true;
  }
}

int RunWendlepad(const std::vector<std::string>& args) {
  Wendlepad pad;
  StartWendlepad(pad, args);
  while (HandleWendlepadEvent(pad, WaitEvent())) {
  }
  // Reached only after a handler has returned false, so the window is freed once, when the editor
  // ends.
  FreeGadget(pad.window);
  return 0;
}
