// The requesters behind the wizard's browse and colour buttons.
#pragma once

#include <string>

#include "creator/job/wizard_state.h"

// Mesh or texture requester of stage i: the chosen file goes into field and its folder
// into dir_input; a cancel changes nothing.
void RequestMeshFile(Wizard& w, int stage);
void RequestTextureFile(Wizard& w, int stage);
// Colour requester preset from a colour text "r,g,b"; the chosen colour is written back
// as such a text. A cancel leaves the field as it was.
void PickColourText(Gadget* field);
// Colour requester preset from the three background fields and written back to them.
void PickBackgroundColour(Wizard& w);
