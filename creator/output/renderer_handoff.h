// Hand-off of the job to the external renderer, and its page files.
#pragma once

#include <string>

#include "creator/job/wizard_state.h"

// The two ends of every hand-off, to the renderer and to the editor. Before: the job
// written to the hand-off script, so that what an earlier hand-off left there neither
// reaches the program nor comes back as this job. When it cannot be written, the
// serious message names the script, the program folder becomes current again and
// the result is false: nothing is to run.
bool WriteHandOffScript(Wizard& w);
// After: the program folder current again, the script read back and the rules run.
void TakeBackHandOffScript(Wizard& w);

// 1 when the renderer ran and left its success marker, else 0.
int LaunchRenderer(Wizard& w, const std::string& mode);
int CountBmpFiles(const std::string& folder);
void DeleteBmpFiles(const std::string& folder);
