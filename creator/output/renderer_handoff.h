// Hand-off of the job to the external renderer, and its page files.
#pragma once

#include <string>

#include "creator/job/wizard_state.h"

// The start of every hand-off, to the renderer and to the editor: the job written to
// the hand-off script, so that what an earlier hand-off left there neither reaches the
// program nor comes back as this job. When it cannot be written, the serious message
// names the script, the program folder becomes current again and the result is false:
// nothing is to run.
bool WriteHandOffScript(Wizard& w);

// The banner shows the notice, over the logo tinted blue, until the renderer has
// ended: nothing redraws the wizard while it runs.
void ShowStartingNotice(Wizard& w);
// Runs the renderer found in the current folder on the hand-off script; true when it
// left the marker.
bool RunRendererForMarker(const Wizard& w, const std::string& mode);

int CountBmpFiles(const std::string& folder);
void DeleteBmpFiles(const std::string& folder);
