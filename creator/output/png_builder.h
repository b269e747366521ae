// The PNG page builder.
#pragma once

#include <string>

#include "creator/wizard/wizard.h"

void BuildPngPages(Wizard& w, std::string source, std::string destination);
