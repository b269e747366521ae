// Loading and saving job scripts: the read that every load and take-back makes, the
// "Load", "Save" and "as" buttons and the exit save, with the script name and save
// rules.
#pragma once

#include <string>

#include "creator/job/wizard_state.h"

// Every ".vxs" removed, then ".vxs" appended.
std::string ApplyScriptNameRule(const std::string& path);

enum class SaveOutcome { Written, Cancelled, Failed };
// Reuses script_filename when it holds ".vxs", else asks. remember_folder: the folder
// of a newly chosen file becomes dir_scripts.
SaveOutcome ApplyScriptSaveRule(Wizard& w, bool remember_folder);

// Lays the script at path over the job; a script that was read then shows the first
// stage and the step. The dependent-control rules are the caller's.
void ReadScriptFile(Wizard& w, const std::string& path);

void LoadScript(Wizard& w);
SaveOutcome SaveScriptAs(Wizard& w);
