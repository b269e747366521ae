// The dependent-control rules.
#pragma once

#include "creator/job/wizard_state.h"

void UpdateGadgetStates(Wizard& w);
