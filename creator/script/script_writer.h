// The job script writer.
#pragma once

#include <string>

#include "creator/wizard/wizard.h"

// Writes the job to path. False when the file could not be written completely.
bool WriteScriptFile(Wizard& w, const std::string& path);
