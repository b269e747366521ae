// The "Load" and "as" buttons (the script name and save rules are in dispatcher.h).
#pragma once

#include "creator/wizard/dispatcher.h"
#include "creator/wizard/wizard.h"

void LoadScript(Wizard& w);
SaveOutcome SaveScriptAs(Wizard& w);
