// The dependent-control rules.
#pragma once

#include "creator/wizard/wizard.h"

void UpdateGadgetStates(Wizard& w);
