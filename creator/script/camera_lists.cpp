// Camera lists and effect flags: the orbit boxes and the orbit list text, the
// manual-range switch, the elevation radios and camera_elevation, and each stage's
// effect-token text.
#include "creator/script/camera_lists.h"

#include <string>

namespace {

constexpr int kAngleStep = 15;

// The orbit box whose angle text is exactly item ("0", "15" ... "345"), or -1.
int OrbitBoxOfItem(const std::string& item) {
  if (item.empty() || item.size() > 3) return -1;
  if (item.size() > 1 && item[0] == '0') return -1;  // no leading zeros
  int angle = 0;
  for (char c : item) {
    if (c < '0' || c > '9') return -1;
    angle = angle * 10 + (c - '0');
  }
  if (angle % kAngleStep != 0 || angle / kAngleStep >= kOrbitCount) return -1;
  return angle / kAngleStep;
}

}  // namespace

void UpdateOrbitRangeMode(Wizard& w) {
  const bool manual = ButtonState(w.chk_manual_orbits) != 0;
  for (Gadget* box : w.chk_orbit) SetGadgetEnabled(box, !manual);
  SetGadgetEnabled(w.txt_manual_orbits, manual);
  DisableGadget(w.txt_orbits);  // shows the list; never typed into
}

void BuildOrbitList(Wizard& w) {
  std::string list;
  for (int k = 0; k < kOrbitCount; ++k) {
    if (!ButtonState(w.chk_orbit[k])) continue;
    list += std::to_string(k * kAngleStep);
    list += ',';
  }
  // The final "," becomes one blank; with no box on the list is that blank alone.
  if (list.empty())
    list.push_back(' ');
  else
    list.back() = ' ';
  SetGadgetText(w.txt_orbits, list);
}

// Items are the fields of the list at ",", trimmed. The walk ends after the first
// item that is empty or "NULL", and the empty field after a final "," counts as
// "NULL". One pass over the text, however long the list is.
void SetOrbitChecksFromList(Wizard& w) {
  const std::string list = TextFieldText(w.txt_orbits);
  for (Gadget* box : w.chk_orbit) SetButtonState(box, 0);

  size_t begin = 0;
  while (begin < list.size()) {
    size_t end = list.find(',', begin);
    if (end == std::string::npos) end = list.size();
    const std::string item = Trim(list.substr(begin, end - begin));
    if (item.empty() || item == "NULL") return;
    int box = OrbitBoxOfItem(item);
    if (box >= 0) SetButtonState(w.chk_orbit[box], 1);
    begin = end + 1;
  }
}

bool IsPresetElevation(int32_t value) {
  return value >= 0 && value <= kAngleStep * (kElevationCount - 1) && value % kAngleStep == 0;
}

void SetElevation(Wizard& w, int32_t value) {
  // Setting a radio from the program leaves its partners alone: clear the group first.
  for (Gadget* radio : w.opt_elevation) SetButtonState(radio, 0);
  SetButtonState(w.opt_custom_elevation, 0);

  if (IsPresetElevation(value)) {
    SetButtonState(w.opt_elevation[value / kAngleStep], 1);
  } else {
    SetButtonState(w.opt_custom_elevation, 1);
    value = ToInt(TextFieldText(w.txt_custom_elevation));
    if (value == 0) SetGadgetText(w.txt_custom_elevation, "0");
  }
  w.camera_elevation = value;
}

void ComposeStageFX(Wizard& w) {
  for (int i = 0; i < kStageCount; ++i) {
    const std::pair<Gadget*, const char*> flags[] = {
        {w.chk_fullbright[i], "+1+"}, {w.chk_vertexcolors[i], "+2+"}, {w.chk_flatshaded[i], "+4+"},
        {w.chk_backfaces[i], "+16+"}, {w.chk_alphablend[i], "+32+"},
    };
    std::string fx;
    for (const auto& [box, token] : flags)
      if (ButtonState(box)) fx += token;
    w.stage_fx[i] = fx;
  }
}
