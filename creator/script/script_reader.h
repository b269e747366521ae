// The job script reader: an overlay of a script onto the wizard.
#pragma once

#include <string>

#include "creator/job/wizard_state.h"

// True when the file was read: it opened and began with the header. A file that does
// not open changes nothing silently; one without the header shows the serious message.
bool OverlayScriptFile(Wizard& w, const std::string& path);
