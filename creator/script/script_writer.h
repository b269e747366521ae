// The job script writer.
#pragma once

#include <string>

#include "creator/job/wizard_state.h"

// Writes the job to path. False when the file could not be written completely.
bool WriteScriptFile(Wizard& w, const std::string& path);
// The same, for a write that the user waits on: a failure shows the serious message
// "Error - could not save " + path.
bool WriteScriptFileOrReport(Wizard& w, const std::string& path);
