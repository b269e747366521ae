/*
 * Turns table rows into toolkit controls: CreateControl maps each kind to its toolkit call and
 * style, and CreateControls walks the rows in order, stores each new gadget in the Wizard field
 * its row names, then sets its start state.
 */
#include "creator/wizard/step_controls.h"

Gadget* CreateControl(ControlKind kind, const char* text, int x, int y, int w, int h, Gadget* parent) {
  switch (kind) {
    case ControlKind::Label:
      return CreateLabel(text, x, y, w, h, parent, LABEL_PLAIN);
    case ControlKind::PushButton:
      return CreateButton(text, x, y, w, h, parent, BUTTON_PUSH);
    case ControlKind::CheckBox:
      return CreateButton(text, x, y, w, h, parent, BUTTON_CHECKBOX);
    case ControlKind::Radio:
      return CreateButton(text, x, y, w, h, parent, BUTTON_RADIO);
    case ControlKind::ComboBox:
      return CreateComboBox(x, y, w, h, parent);
    case ControlKind::TextField: {
      Gadget* field = CreateTextField(x, y, w, h, parent, 0);
      if (text) SetGadgetText(field, text);
      return field;
    }
  }
  // Reached only for a ControlKind value outside the named ones; the caller then gets null.
  return nullptr;
}

void CreateControls(Wizard& w, std::span<const ControlSpec> rows, Gadget* parent) {
  for (const ControlSpec& row : rows) {
    Gadget* g = CreateControl(row.kind, row.text, row.x, row.y, row.w, row.h, parent);
    w.*row.member = g;
    // AsCreated keeps whatever state the toolkit gave the new control.
    if (row.state != StartState::AsCreated) SetButtonState(g, row.state == StartState::On ? 1 : 0);
  }
}
