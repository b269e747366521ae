// The wizard window frame and the progress window.
#pragma once

#include "creator/job/wizard_state.h"

void BuildProgressWindow(Wizard& w);
void BuildFrame(Wizard& w);  // main window, banner, pictures, top buttons, step tabs, welcome page
void ShowStep(Wizard& w);
void AnimateCanvases(Wizard& w);
