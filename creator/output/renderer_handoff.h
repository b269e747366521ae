// Hand-off of the job to the external renderer, and its page files.
#pragma once

#include <string>

#include "creator/wizard/wizard.h"

// 1 when the renderer ran and left its success marker, else 0.
int LaunchRenderer(Wizard& w, const std::string& mode);
int CountBmpFiles(const std::string& folder);
void DeleteBmpFiles(const std::string& folder);
