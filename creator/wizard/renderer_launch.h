// Handing the job to the renderer, and taking it back after every hand-off.
#pragma once

#include <string>

#include "creator/job/wizard_state.h"

// The end of every hand-off, to the renderer and to the editor: the program folder
// current again, the script read back and the rules run.
void TakeBackHandOffScript(Wizard& w);

// 1 when the renderer ran and left its success marker, else 0.
int LaunchRenderer(Wizard& w, const std::string& mode);
