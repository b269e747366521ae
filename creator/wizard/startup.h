// Start-up of VX_creator and its whole run.
#pragma once

#include <string>

#include "creator/job/wizard_state.h"

// Start-up steps up to showing the first stage and step, in the given program folder.
// False when the version file cannot be read (the message has been shown; nothing
// else happened).
bool StartWizard(Wizard& w, const std::string& program_folder);

// The program's main body: start-up in the executable's folder, then the event loop
// until the user ends the program.
void RunScriptCreator();
