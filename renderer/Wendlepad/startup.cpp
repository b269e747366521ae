// Start-up of the editor: its window and controls, the menu, the scripts folder and
// the file named on the command line.
#include "renderer/Wendlepad/wendlepad.h"

std::string FilenameFromArgs(const std::vector<std::string>& args) {
  // A path with blanks arrives split into several arguments; joining them with one
  // blank each puts it together again. The first argument is the program itself.
  std::string filename;
  int num = 0;
  for (const std::string& afilename : args) {
    ++num;
    if (num > 1) filename = filename + " " + afilename;
  }
  return Trim(filename);
}

namespace {

void LayOut(Gadget* g) { SetGadgetLayout(g, EDGE_ALIGNED, EDGE_CENTERED, EDGE_ALIGNED, EDGE_CENTERED); }

}  // namespace

void StartWendlepad(Wendlepad& pad, const std::vector<std::string>& args) {
  SetAppTitle("Wendlepad");
  const int x = static_cast<int>(ClientWidth(Desktop()) * 0.25);
  pad.window = CreateWindow("Wendlepad", x, 100, 645, 495, Desktop(), WINDOW_TITLEBAR | WINDOW_MENU);

  pad.scripttext = CreateTextArea(0, 0, 640, 410, pad.window, 0);
  SetGadgetText(pad.scripttext, "Vexlarin External Editor");
  SetTextAreaColor(pad.scripttext, 255, 255, 255, true);
  SetTextAreaColor(pad.scripttext, 0, 0, 0, false);
  LayOut(pad.scripttext);
  pad.btn_cancel = CreateButton("Cancel & Exit", 8, 420, 96, 24, pad.window, BUTTON_PUSH);
  LayOut(pad.btn_cancel);
  pad.btn_update = CreateButton("Update and Exit", 112, 420, 472, 24, pad.window, BUTTON_PUSH);
  LayOut(pad.btn_update);

  pad.filemenu = CreateMenu("File", 0, WindowMenu(pad.window));
  pad.menu_new = CreateMenu("New", MENU_NEW, pad.filemenu);
  pad.menu_open = CreateMenu("Open", MENU_OPEN, pad.filemenu);
  UpdateWindowMenu(pad.window);

  // Started by VX_creator from its renderer folder, this is the program's own
  // scripts folder; it usually exists already.
  CreateDir("../scripts");

  pad.filename = FilenameFromArgs(args);
  if (!pad.filename.empty() && !readsetfilename(pad)) pad.filename.clear();
}
