// The wizard's event loop and its exit sequence.
#pragma once

#include <string>

#include "creator/job/wizard_state.h"

// Acts on one event that has been taken (steps 3 and 4 of a pass). False when the
// event ended the program.
bool HandleWizardEvent(Wizard& w, int event_id);
// Passes until the program ends.
void RunEventLoop(Wizard& w);
// The output image size text shown in txt_image_size: W + "x" + H.
std::string OutputImageSizeText(const Wizard& w);
// The close box of win_main: folder memory, "Save Before Exit?". False when the
// program ends.
bool RunExitSequence(Wizard& w);
