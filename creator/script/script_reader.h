// The job script reader: an overlay of a script onto the wizard.
#pragma once

#include <string>

#include "creator/wizard/wizard.h"

void ReadScriptFile(Wizard& w, const std::string& path);
