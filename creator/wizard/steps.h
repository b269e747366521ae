// The four step pages, built once at start-up in tab order.
#pragma once

#include "creator/job/wizard_state.h"

void BuildInputStep(Wizard& w);
void BuildCameraStep(Wizard& w);
void BuildRenderStep(Wizard& w);
void BuildOutputStep(Wizard& w);  // with the output step's start states

// Hides the ten stage panels and shows the one of the given index (none outside 0 to 9).
void ShowStage(Wizard& w, int stage);
