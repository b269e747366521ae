// Gadget actions of the wizard.
#pragma once

#include "creator/job/wizard_state.h"

void DoWizardAction(Wizard& w);
