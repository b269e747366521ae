// Gadget actions of the wizard.
#pragma once

#include "creator/wizard/wizard.h"

void DoWizardAction(Wizard& w);
