// The render settings step: video mode, lights, background colour and texture filters.
#include "creator/job/texfilter_start.h"
#include "creator/wizard/step_controls.h"
#include "creator/wizard/steps.h"

namespace {

using K = ControlKind;
using W = Wizard;

// Rows that give a StartState set their check box to it. The mipmap row gives none and keeps the
// default of ControlSpec.
const ControlSpec kBasicFilters[] = {
    {K::Label, &W::lbl_basic_filters, "Basic Texture Filters", 5, 130, 97, 15},
    {K::CheckBox, &W::chk_png_alpha, "Alpha from PNG texs ('.png',2)", 5, 155, 166, 15, StartState::Off},
    {K::CheckBox, &W::chk_bmp_mask, "Mask 0,0,0 from BMPs ('.bmp',4)", 5, 180, 175, 15, StartState::Off},
    {K::CheckBox, &W::chk_mipmap, "Mipmap all textures", 5, 205, 175, 15},
    {K::CheckBox, &W::chk_color_filter, "Standard Color Filter (reccommended.)", 5, 230, 195, 15, StartState::On},
};

// The three fields start at 0, 0, 255; PickBackgroundColour both reads and writes exactly these
// three.
const ControlSpec kBackground[] = {
    {K::TextField, &W::txt_bg_r, "0", 20, 10, 25, 20},
    {K::TextField, &W::txt_bg_g, "0", 50, 10, 25, 20},
    {K::TextField, &W::txt_bg_b, "255", 80, 10, 25, 20},
    {K::PushButton, &W::btn_bg_pick, "Pick Color", 20, 50, 85, 20},
};

// "16 Bit" is created first although it stands below "32 Bit".
const ControlSpec kHardware[] = {
    {K::Radio, &W::opt_16bit, "16 Bit", 1, 30, 80, 15},
    {K::Radio, &W::opt_32bit, "32 Bit", 1, 15, 80, 15, StartState::On},
    {K::CheckBox, &W::chk_dither16, "Dither 16 bit", 16, 45, 75, 15, StartState::On},
};

// Each line ends in a newline, so appending them one after another gives four lines: a syntax
// example, a blank line, one ambient light and one light.
constexpr const char* kLightsStartLines[] = {
    "#eg. Light=type,R,G,B,X,Y,Z\n",
    "\n",
    "AmbientLight=160,160,160\n",
    "Light=1,255,255,255,-125,151,-41\n",
};

// An empty, editable area without word wrap: black text on white.
Gadget* CreateWhiteTextArea(int x, int y, int w, int h, Gadget* parent) {
  Gadget* area = CreateTextArea(x, y, w, h, parent, 0);
  SetTextAreaText(area, "");
  // True colours the background, false the text.
  SetTextAreaColor(area, 255, 255, 255, true);
  SetTextAreaColor(area, 0, 0, 0, false);
  return area;
}

}  // namespace

void BuildRenderStep(Wizard& w) {
  w.pnl_render = CreatePanel(5, 5, ClientWidth(w.tab_steps) - 10, ClientHeight(w.tab_steps) - 20, w.tab_steps,
                             PANEL_GROUP, "Render Settings and Texture Filters");
  CreateControls(w, kBasicFilters, w.pnl_render);

  w.lbl_advanced_filters = CreateControl(K::Label, "Advanced texture filters", 250, 130, 195, 15, w.pnl_render);
  w.txt_texfilters = CreateWhiteTextArea(250, 145, 195, 130, w.pnl_render);
  // The start text replaces the empty text that CreateWhiteTextArea set.
  SetTextAreaText(w.txt_texfilters, kTexFilterStartText);

  // The background group sits to the right of the Lights group, which spans x 130 to 445.
  w.pnl_background = CreatePanel(470, 20, 130, 100, w.pnl_render, PANEL_GROUP, "Background RGB");
  CreateControls(w, kBackground, w.pnl_background);

  w.pnl_lights = CreatePanel(130, 20, 315, 100, w.pnl_render, PANEL_GROUP, "Lights");
  w.btn_light_wizard = CreateControl(K::PushButton, "Run Light Wizard", 0, 0, 150, 20, w.pnl_lights);
  // The area fills the group's client area below the button's row.
  w.txt_lights =
      CreateWhiteTextArea(0, 20, ClientWidth(w.pnl_lights), ClientHeight(w.pnl_lights) - 20, w.pnl_lights);
  LockTextArea(w.txt_lights);
  for (const char* line : kLightsStartLines) AddTextAreaText(w.txt_lights, line);
  UnlockTextArea(w.txt_lights);

  // The hardware group fills the left column, ahead of the Lights group.
  w.pnl_hardware = CreatePanel(5, 20, 100, 100, w.pnl_render, PANEL_GROUP, "3D Hardware");
  CreateControls(w, kHardware, w.pnl_hardware);

  // Hidden until ShowStep finds tab 3 selected.
  HideGadget(w.pnl_render);
}
