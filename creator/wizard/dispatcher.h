// Gadget actions of the wizard, and the script name and save rules.
#pragma once

#include <string>

#include "creator/wizard/wizard.h"

void DoWizardAction(Wizard& w);

// Every ".vxs" removed, then ".vxs" appended.
std::string ApplyScriptNameRule(const std::string& path);

enum class SaveOutcome { Written, Cancelled, Failed };
// Reuses script_filename when it holds ".vxs", else asks. remember_folder: the folder
// of a newly chosen file becomes dir_scripts.
SaveOutcome ApplyScriptSaveRule(Wizard& w, bool remember_folder);
