// The job script reader: a script laid over the wizard's current job. Sections and
// keys the file holds are applied in file order; everything else keeps its state.
#include "creator/script/script_reader.h"

#include <array>
#include <string>

#include "creator/job/texfilter_start.h"
#include "creator/script/camera_lists.h"
#include "creator/script/script_read_state.h"
#include "creator/script/split_field.h"

namespace {

struct Section {
  std::string tag;    // the opening line, exactly
  std::string close;  // the closing line, exactly
  std::span<const KeyRow> keys;
  int stage;  // stage index of a [MESHi] block, else -1
};

const std::array<Section, kStageCount + 5>& Sections() {
  static const std::array<Section, kStageCount + 5> sections = [] {
    std::array<Section, kStageCount + 5> s;
    for (int i = 0; i < kStageCount; ++i) {
      const std::string n = std::to_string(i);
      s[i] = {"[MESH" + n + "]", "[/MESH" + n + "]", StageKeys(), i};
    }
    s[kStageCount + 0] = {"[PROJECT]", "[/PROJECT]", ProjectKeys(), -1};
    s[kStageCount + 1] = {"[HARDWARE]", "[/HARDWARE]", HardwareKeys(), -1};
    s[kStageCount + 2] = {"[RENDERER]", "[/RENDERER]", RendererKeys(), -1};
    s[kStageCount + 3] = {"[CAMERA]", "[/CAMERA]", CameraKeys(), -1};
    s[kStageCount + 4] = {"[OUTPUT]", "[/OUTPUT]", OutputKeys(), -1};
    return s;
  }();
  return sections;
}

const Section* FindSection(const std::string& cut) {
  for (const Section& s : Sections())
    if (cut == s.tag) return &s;
  return nullptr;
}

// The part of a line before its first "#", untrimmed.
std::string CutLine(const std::string& line) { return SplitField(line, 1, "#"); }

std::string KeyOf(const std::string& cut) { return Lower(Trim(SplitField(cut, 1, "="))); }

// Between the first and the second "=", trimmed; a missing value and "NULL" read as
// the empty text.
std::string ValueOf(const std::string& cut) {
  std::string value = SplitField(cut, 2, "=");
  if (value == "NULL") return "";
  value = Trim(value);
  return value == "NULL" ? "" : value;
}

void ReadSection(ScriptRead& r, Stream& in, const Section& section) {
  while (!Eof(in)) {
    const std::string cut = CutLine(ReadLine(in));
    if (cut == section.close) return;
    const std::string key = KeyOf(cut);
    for (const KeyRow& row : section.keys)
      if (row.key == key) {
        row.apply(r, section.stage, ValueOf(cut));
        break;
      }
  }
}

// Each [LIGHTS] section replaces the lights: its lines that hold "=", as they stand.
void ReadLights(ScriptRead& r, Stream& in) {
  r.lights_read = true;
  r.lights.clear();
  while (!Eof(in)) {
    const std::string cut = CutLine(ReadLine(in));
    if (cut == "[/LIGHTS]") return;
    if (cut.find('=') != std::string::npos) {
      r.lights += cut;
      r.lights += '\n';
    }
  }
}

// Every control that the walk set, each once, then the two text areas and the
// elevation.
void ApplyGathered(ScriptRead& r) {
  for (const auto& [g, text] : r.texts) SetGadgetText(g, text);
  for (const auto& [g, state] : r.states) SetButtonState(g, state);
  for (const auto& [g, index] : r.items) SelectGadgetItem(g, index);
  for (const auto& [g, on] : r.enabled) SetGadgetEnabled(g, on);
  SetTextAreaText(r.w.txt_texfilters, r.texfilters);
  if (r.lights_read) SetTextAreaText(r.w.txt_lights, r.lights);
  if (r.elevation_read) SetElevation(r.w, r.elevation);
}

}  // namespace

// A value read from a script holds neither "=" nor a line break, so it can only lie
// within one stretch of the area's text between them. The index holds just those
// stretches, each followed by a line break, and only the ones it does not hold yet:
// "TextureFilter" goes in once, however many filter lines follow.
void AddTexFilterLine(ScriptRead& r, const std::string& line) {
  r.texfilters += line;
  for (size_t begin = 0; begin < line.size();) {
    size_t end = line.find_first_of("=\n", begin);
    if (end == std::string::npos) end = line.size();
    const std::string stretch = line.substr(begin, end - begin);
    if (!stretch.empty() && !IndexContains(r.texfilter_index, stretch)) AddToIndex(r.texfilter_index, stretch + '\n');
    begin = end + 1;
  }
}

bool OverlayScriptFile(Wizard& w, const std::string& path) {
  StreamPtr in = ReadFile(path);
  if (!in) return false;

  if (Lower(Trim(ReadLine(*in))) != "?vxs") {
    Notify("Error - This file does not contain the Vexlarin header (?vxs)!!", true);
    CloseFile(in);
    return false;
  }
  // The hand-off script never becomes the current script, whatever the program
  // folder's path holds.
  if (path.find(".vxs") != std::string::npos && path != HandOffScriptPath(w)) w.script_filename = path;

  ScriptRead r(w);
  // What a script says about these is read afresh every time; chk_color_filter is
  // only ever switched on.
  SetState(r, w.opt_32bit, true);
  SetState(r, w.opt_16bit, false);
  SetState(r, w.chk_png_alpha, false);
  SetState(r, w.chk_bmp_mask, false);
  SetState(r, w.chk_mipmap, false);
  AddTexFilterLine(r, kTexFilterStartText);

  while (!Eof(*in)) {
    const std::string cut = CutLine(ReadLine(*in));
    if (cut == "[LIGHTS]")
      ReadLights(r, *in);
    else if (const Section* section = FindSection(cut))
      ReadSection(r, *in, *section);
    // anything else outside a section is skipped
  }
  CloseFile(in);

  ApplyGathered(r);
  UpdateOrbitRangeMode(w);
  SetOrbitChecksFromList(w);
  return true;
}
