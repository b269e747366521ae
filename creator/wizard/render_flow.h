// The buttons that hand the job to another program.
#pragma once

#include "creator/job/wizard_state.h"

void RunRenderFlow(Wizard& w);      // "Render Sprites"
void RunEditorHandOff(Wizard& w);   // "Review / Edit Script (adv.)"
