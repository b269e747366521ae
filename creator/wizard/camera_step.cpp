// The camera step: the orbit dial of 24 boxes around the top view, the elevation half
// dial of 13 radios beside the front view, and the controls around them.
#include "creator/wizard/step_controls.h"
#include "creator/wizard/steps.h"

namespace {

// One box or radio of a dial; entry k stands for the angle 15·k degrees. Only a few
// carry a caption; the others are named by the dial labels.
struct DialEntry {
  const char* caption;
  int x, y, w;
};
constexpr int kDialEntryHeight = 15;

// Angle 0 at the top, 90 at the right, 180 at the bottom, 270 at the left.
constexpr DialEntry kOrbitDial[kOrbitCount] = {
    {" ", 246, 34, 15},    {" ", 266, 39, 15},   {" ", 286, 49, 15},  {"45'", 306, 64, 35},
    {" ", 321, 84, 20},    {" ", 331, 104, 20},  {"90'", 336, 124, 35}, {" ", 331, 144, 15},
    {" ", 321, 164, 20},   {"135'", 306, 184, 40}, {" ", 286, 199, 15}, {" ", 266, 209, 15},
    {" ", 246, 214, 15},   {" ", 226, 209, 15},  {" ", 206, 199, 15}, {" ", 186, 184, 15},
    {" ", 171, 164, 25},   {" ", 161, 144, 19},  {" ", 156, 124, 15}, {" ", 161, 104, 15},
    {" ", 171, 84, 15},    {" ", 186, 64, 15},   {" ", 206, 49, 15},  {" ", 226, 39, 15},
};

// 0 degrees at the top, 90 at the right, 180 at the bottom.
constexpr DialEntry kElevationDial[kElevationCount] = {
    {" ", 26, 34, 10},    {" ", 41, 39, 10},    {"30'", 56, 49, 30},  {"45'", 71, 64, 30},
    {" ", 81, 84, 20},    {" ", 91, 104, 20},   {"90'", 96, 124, 30}, {" ", 91, 144, 15},
    {" ", 81, 164, 20},   {"135'", 71, 184, 40}, {"150'", 56, 199, 40}, {" ", 41, 209, 10},
    {" ", 26, 214, 10},
};
// The radios 0, 15 and 30 are created before the two headings, the rest after them.
constexpr int kElevationsBeforeHeadings = 3;
constexpr int kStartElevationIndex = 3;  // 45 degrees

using K = ControlKind;
using W = Wizard;

const ControlSpec kDialHeadings[] = {
    {K::Label, &W::lbl_elevation_heading, "Camera Elevation", 1, 4, 85, 15},
    {K::Label, &W::lbl_orbit_heading, "Orbital Positions", 211, 4, 77, 15},
};

const ControlSpec kDialAngleLabels[] = {
    {K::Label, &W::lbl_orbit_0, "0'", 246, 19, 10, 15},
    {K::Label, &W::lbl_orbit_180, "180'", 241, 229, 25, 15},
    {K::Label, &W::lbl_orbit_225, "225'", 156, 184, 25, 15},
    {K::Label, &W::lbl_orbit_315, "315'", 161, 64, 20, 15},
    {K::Label, &W::lbl_orbit_270, "270'", 131, 124, 20, 15},
    {K::Label, &W::lbl_elevation_0, "0'", 26, 19, 10, 15},
    {K::Label, &W::lbl_elevation_180, "180'", 21, 228, 25, 15},
};

const ControlSpec kRangeControls[] = {
    {K::Radio, &W::opt_custom_elevation, "Custom Elevation", 10, 250, 110, 15},
    {K::TextField, &W::txt_custom_elevation, "0", 10, 265, 110, 16},
    {K::CheckBox, &W::chk_manual_orbits, "Use Manual Orbit Ranges", 180, 250, 150, 15},
    {K::TextField, &W::txt_manual_orbits, nullptr, 180, 265, 150, 16},
};

const ControlSpec kSideControls[] = {
    {K::PushButton, &W::btn_set_zoom, "Set Zoom + Mesh Offsets", 400, 30, 156, 50},
    {K::CheckBox, &W::chk_clockwise, "Orbit Clockwise", 400, 110, 140, 15, StartState::On},
    {K::CheckBox, &W::chk_orthographic, "Orthographic Camera ", 400, 150, 140, 15, StartState::On},
    {K::Label, &W::lbl_orbits_list, "Orbits List", 400, 250, 156, 15},
    {K::TextField, &W::txt_orbits, nullptr, 400, 265, 156, 18},
    {K::PushButton, &W::btn_orbits_all, "All", 155, 220, 30, 20},
    {K::PushButton, &W::btn_orbits_none, "None", 316, 220, 30, 20},
};

// The dial parts keep their distance from the parent's left and top edges.
void SetDialLayout(Gadget* g) { SetGadgetLayout(g, EDGE_ALIGNED, EDGE_CENTERED, EDGE_ALIGNED, EDGE_CENTERED); }

void CreateDialLabels(Wizard& w, std::span<const ControlSpec> labels) {
  CreateControls(w, labels, w.pnl_camera_inner);
  for (const ControlSpec& label : labels) SetDialLayout(w.*label.member);
}

void CreateElevationRadio(Wizard& w, int k) {
  const DialEntry& e = kElevationDial[k];
  w.opt_elevation[k] = CreateControl(ControlKind::Radio, e.caption, e.x, e.y, e.w, kDialEntryHeight, w.pnl_camera_inner);
  if (k == kStartElevationIndex) SetButtonState(w.opt_elevation[k], 1);
  SetDialLayout(w.opt_elevation[k]);
}

}  // namespace

void BuildCameraStep(Wizard& w) {
  w.pnl_camera = CreatePanel(5, 5, ClientWidth(w.tab_steps) - 10, ClientHeight(w.tab_steps) - 20, w.tab_steps,
                             PANEL_GROUP, "Step 1a - Choose camera behavior");
  w.pnl_camera_inner = CreatePanel(15, 0, ClientWidth(w.pnl_camera) - 30, ClientHeight(w.pnl_camera), w.pnl_camera,
                                   PANEL_PLAIN, "");
  SetDialLayout(w.pnl_camera);

  for (int k = 0; k < kOrbitCount; ++k) {
    const DialEntry& e = kOrbitDial[k];
    w.chk_orbit[k] = CreateControl(ControlKind::CheckBox, e.caption, e.x, e.y, e.w, kDialEntryHeight, w.pnl_camera_inner);
    if ((15 * k) % 45 == 0) SetButtonState(w.chk_orbit[k], 1);
    SetDialLayout(w.chk_orbit[k]);
  }

  // Creation order decides the tab order of the radio group.
  for (int k = 0; k < kElevationsBeforeHeadings; ++k) CreateElevationRadio(w, k);
  CreateDialLabels(w, kDialHeadings);
  for (int k = kElevationsBeforeHeadings; k < kElevationCount; ++k) CreateElevationRadio(w, k);

  CreateControls(w, kRangeControls, w.pnl_camera_inner);
  CreateDialLabels(w, kDialAngleLabels);
  CreateControls(w, kSideControls, w.pnl_camera_inner);

  SetGadgetText(w.txt_manual_orbits, "0:359*1");
  SetGadgetText(w.txt_orbits, "");
  DisableGadget(w.txt_orbits);

  w.cnv_front = CreateCanvas(1, 79, 55, 95, w.pnl_camera_inner, GRAPHICS_BACKBUFFER);
  w.cnv_top = CreateCanvas(206, 84, 95, 95, w.pnl_camera_inner, GRAPHICS_BACKBUFFER);

  HideGadget(w.pnl_camera);
}
