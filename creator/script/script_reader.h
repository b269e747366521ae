// The job script reader: an overlay of a script onto the wizard.
#pragma once

#include <string>

#include "creator/job/wizard_state.h"

void ReadScriptFile(Wizard& w, const std::string& path);
