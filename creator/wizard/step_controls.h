// Building the step pages from tables: one row per control, in creation order.
#pragma once

#include <span>

#include "creator/job/wizard_state.h"

enum class ControlKind { Label, TextField, PushButton, CheckBox, Radio, ComboBox };

// What a check box or radio is set to right after it is created.
enum class StartState { AsCreated, Off, On };

struct ControlSpec {
  ControlKind kind;
  Gadget* Wizard::*member;
  const char* text;  // caption; for a text field its start text (nullptr: set later)
  int x, y, w, h;
  StartState state = StartState::AsCreated;
};

// One control on parent: a plain left-aligned label, a button of the kind's style, a
// plain one-line text field (with its start text when text is not nullptr), or an empty
// combo box.
Gadget* CreateControl(ControlKind kind, const char* text, int x, int y, int w, int h, Gadget* parent);

// Creates the rows in order on parent, keeps each in its member of w and sets its
// start state right after it is created.
void CreateControls(Wizard& w, std::span<const ControlSpec> rows, Gadget* parent);
