// The buttons that hand the job to another program.
#pragma once

#include "creator/wizard/wizard.h"

void RunRenderFlow(Wizard& w);      // "Render Sprites"
void RunEditorHandOff(Wizard& w);   // "Review / Edit Script (adv.)"
