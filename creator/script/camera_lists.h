// Camera lists and effect flags: keep the camera controls, camera_elevation and
// stage_fx in step.
#pragma once

#include "creator/job/wizard_state.h"

void UpdateOrbitRangeMode(Wizard& w);
void BuildOrbitList(Wizard& w);
void SetOrbitChecksFromList(Wizard& w);
void SetElevation(Wizard& w, int32_t value);
// One of the 13 elevations that have a radio: 0, 15 ... 180.
bool IsPresetElevation(int32_t value);
void ComposeStageFX(Wizard& w);
