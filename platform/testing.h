// The layer's seams for tests, one per room that has one: scripted dialogs and user
// input for the windows and controls, and a switch of the file writer.
#pragma once

#include "platform/files/testing.h"
#include "platform/gui/testing.h"
