// Wendlepad: a small editor for one job script. Its whole state lives in one object;
// the functions below work on it.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

// Tags of the "File" menu's items.
constexpr int MENU_NEW = 101;
constexpr int MENU_OPEN = 102;

struct Wendlepad {
  Gadget* window = nullptr;  // the main and only window, titled "Wendlepad"
  Gadget* scripttext = nullptr;
  Gadget* btn_cancel = nullptr;
  Gadget* btn_update = nullptr;
  Gadget* filemenu = nullptr;
  Gadget* menu_new = nullptr;
  Gadget* menu_open = nullptr;
  // The file being edited, named on the command line or opened through File > Open;
  // empty: no file yet, and a save asks for a name.
  std::string filename;
};

// ---- start-up and event loop (startup.cpp, event_loop.cpp)

// The path of the script to edit: every argument after the program's own name,
// joined with single blanks, trimmed at both ends.
std::string FilenameFromArgs(const std::vector<std::string>& args);
// Start-up: title, window, controls, menu, "../scripts", and the first load of the
// file named on the command line (args: the program's name first).
void StartWendlepad(Wendlepad& pad, const std::vector<std::string>& args);
// Acts on one event; false when the program is to end.
bool HandleWendlepadEvent(Wendlepad& pad, int id);
// The whole program: start-up, then events until the program ends. Exit code 0.
int RunWendlepad(const std::vector<std::string>& args);

// ---- event handlers (actions.cpp)

// "Cancel & Exit" and "Update and Exit"; false when the program is to end.
bool DoGadgetAction(Wendlepad& pad);
// "New" and "Open"; an "Open" that is cancelled or fails to load changes nothing.
void DoMenuAction(Wendlepad& pad);

// ---- the file (script_file.cpp)

// Loads the file named by filename into scripttext, colouring comment and section
// lines. 1 when loaded, 0 when the file cannot be opened for reading and writing
// (then nothing has changed).
int readsetfilename(Wendlepad& pad);
// The name a save writes for a chosen path: ".vxs" appended when the path holds no
// "." at all (one in a folder name counts too).
std::string NameToSaveUnder(const std::string& chosen);
// The save of "Update and Exit": asks for a name when there is none, then writes the
// whole text. True when written (the program then ends). A name chosen in the
// requester is kept in filename only when the text was written under it, so after a
// failed save the next try asks again; a name the editor already had stays.
bool SaveScriptText(Wendlepad& pad);
