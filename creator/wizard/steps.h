// The four step pages, built once at start-up in tab order.
#pragma once

#include "creator/wizard/wizard.h"

void BuildInputStep(Wizard& w);
void BuildCameraStep(Wizard& w);
void BuildRenderStep(Wizard& w);
void BuildOutputStep(Wizard& w);  // with the output step's start states

// The start text of the advanced texture-filter area: a comment line showing the form of
// a filter line, and an empty second line. The script reader puts it back on every read.
inline constexpr const char* kTexFilterStartText = "# eg :' texturefilter = filename,filter' \n";

// Hides the ten stage panels and shows the one of the given index (none outside 0 to 9).
void ShowStage(Wizard& w, int stage);
