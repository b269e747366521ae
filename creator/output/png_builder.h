// The PNG page builder.
#pragma once

#include <string>

#include "creator/job/wizard_state.h"

void BuildPngPages(Wizard& w, std::string source, std::string destination);
