// What the job script reader gathers while it walks a file, and the key tables of
// its sections.
//
// Control changes are gathered, not made at once: a long script sets the same
// controls over and over, and setting a control is slow next to reading a line.
// Every key's effect is a plain "this control gets that state", so only the last
// value of each control counts, and the walk reads no control: the filter test reads
// the filter text kept here, and the elevation rule, which reads the custom
// elevation field, runs once at the end after the fields are set. So the result is
// the one of applying the lines one by one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "creator/job/wizard_state.h"
#include "creator/script/substring_index.h"

struct ScriptRead {
  explicit ScriptRead(Wizard& wizard) : w(wizard) {}
  Wizard& w;

  std::unordered_map<Gadget*, std::string> texts;  // text fields
  std::unordered_map<Gadget*, int> states;         // check boxes and radios
  std::unordered_map<Gadget*, int> items;          // combo boxes
  std::unordered_map<Gadget*, bool> enabled;

  // The advanced texture-filter area: its text, and an index of it for the "does it
  // hold this value already" test.
  std::string texfilters;
  SubstringIndex texfilter_index;

  bool lights_read = false;  // a [LIGHTS] section replaces the lights area
  std::string lights;

  bool elevation_read = false;  // the last "Elevation=" value
  int32_t elevation = 0;
};

inline void SetText(ScriptRead& r, Gadget* g, const std::string& text) { r.texts[g] = text; }
inline void SetState(ScriptRead& r, Gadget* g, bool on) { r.states[g] = on ? 1 : 0; }
inline void SetItem(ScriptRead& r, Gadget* g, int index) { r.items[g] = index; }
inline void SetEnabled(ScriptRead& r, Gadget* g, bool on) { r.enabled[g] = on; }

// Appends a line to the advanced texture-filter text.
void AddTexFilterLine(ScriptRead& r, const std::string& line);

// One key of a section: what its value does. stage is the stage index of a [MESHi]
// block, unused elsewhere.
using KeyAction = void (*)(ScriptRead& r, int stage, const std::string& value);
struct KeyRow {
  std::string_view key;  // lower case
  KeyAction apply;
};

std::span<const KeyRow> StageKeys();
std::span<const KeyRow> ProjectKeys();
std::span<const KeyRow> HardwareKeys();
std::span<const KeyRow> RendererKeys();
std::span<const KeyRow> CameraKeys();
std::span<const KeyRow> OutputKeys();
