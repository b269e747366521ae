// The output step: page and sprite table size, footer, outline, file format, page
// mode, file name prefix and the three buttons that finish a job.
#include "creator/wizard/step_controls.h"
#include "creator/wizard/steps.h"

namespace {

using K = ControlKind;
using W = Wizard;

// Text fields carry nullptr: their start texts are set once their group exists.
const ControlSpec kFinalSteps[] = {
    {K::PushButton, &W::btn_set_camera, "Set Camera Zoom + Offsets", 5, 10, 200, 20},
    {K::PushButton, &W::btn_edit_script, "Review / Edit Script (adv.)", 5, 45, 200, 20},
    {K::PushButton, &W::btn_render, "Render Sprites", 5, 80, 200, 20},
};

const ControlSpec kPageSizes[] = {
    {K::Label, &W::lbl_sprite_size, "Sprite Width-Height:", 5, 10, 95, 15},
    {K::TextField, &W::txt_sprite_w, nullptr, 105, 5, 30, 20},
    {K::TextField, &W::txt_sprite_h, nullptr, 140, 5, 30, 20},
    {K::Label, &W::lbl_table_size, "Tablesize Col-Row:", 5, 35, 95, 15},
    {K::TextField, &W::txt_table_cols, nullptr, 105, 30, 30, 20},
    {K::TextField, &W::txt_table_rows, nullptr, 140, 30, 30, 20},
    {K::TextField, &W::txt_image_size, nullptr, 105, 55, 65, 20},
    {K::Label, &W::lbl_image_size, "Output image size:", 5, 60, 95, 15},
};

const ControlSpec kPageFooter[] = {
    {K::TextField, &W::txt_footer, nullptr, 5, 95, 270, 20},
    {K::CheckBox, &W::chk_footer, "Custom footer text (adds 20 pixels)", 5, 80, 270, 15},
};

// The outline colour and "Pick" stand one pixel above the outline box's row; the
// compression field right after the end of the PNG radio's caption.
const ControlSpec kFormat[] = {
    {K::PushButton, &W::btn_outline_pick, "Pick", 205, -1, 45, 16},
    {K::TextField, &W::txt_outline_rgb, nullptr, 130, -1, 75, 16},
    {K::CheckBox, &W::chk_outline, "Add outline of color: ", 5, 0, 115, 15},
    {K::CheckBox, &W::chk_outline_avg, "Averaged transparent outline", 5, 15, 215, 15},
    {K::TextField, &W::txt_png_level, nullptr, 225, 44, 20, 16},
    {K::Radio, &W::opt_png, "PNG with alpha (32bit).  Compression(0-9):", 5, 45, 220, 15},
    {K::Radio, &W::opt_bmp, "BMP with no alpha (24bit)", 5, 60, 240, 15},
    {K::CheckBox, &W::chk_separate_mask, "Save alpha as separate BW mask file", 5, 75, 240, 15},
};

const ControlSpec kPageMode[] = {
    {K::Radio, &W::opt_pages_none, "Each frame to sprite table as drawn, no breaks", 5, 0, 400, 15},
    {K::Radio, &W::opt_pages_by_angle, "Pages by angle ie. firstmeshname_angle_page (calculates pagebreaks)", 5, 15,
     400, 15},
    {K::CheckBox, &W::chk_pages_by_mesh, "Pages by each meshname and angle ie. actualmeshname_angle_page", 5, 30, 400,
     15},
};

// The bracketed words are the renderer's placeholders; the wizard passes them on.
const std::string kFooterStartText = std::string("[TABLE] (C)") + " [YEAR] " + " [PAGE] ";

}  // namespace

void BuildOutputStep(Wizard& w) {
  w.pnl_output = CreatePanel(5, 5, ClientWidth(w.tab_steps) - 10, ClientHeight(w.tab_steps) - 20, w.tab_steps,
                             PANEL_GROUP, "Output");
  HideGadget(w.pnl_output);

  w.txt_prefix = CreateControl(K::TextField, "", 350, 185, 218, 20, w.pnl_output);
  w.lbl_prefix = CreateControl(K::Label, "Optional Filename Prefix (no spaces!)", 350, 170, 218, 15, w.pnl_output);

  w.pnl_final = CreatePanel(350, 0, 218, 140, w.pnl_output, PANEL_GROUP, "Final Steps");
  CreateControls(w, kFinalSteps, w.pnl_final);

  w.pnl_page = CreatePanel(5, 0, 290, 140, w.pnl_output, PANEL_GROUP, "Page (Table) Setup");
  CreateControls(w, kPageSizes, w.pnl_page);
  DisableGadget(w.txt_image_size);  // a display only: the main loop writes it
  CreateControls(w, kPageFooter, w.pnl_page);

  SetGadgetText(w.txt_sprite_w, "128");
  SetGadgetText(w.txt_sprite_h, "128");
  SetGadgetText(w.txt_table_cols, "5");
  SetGadgetText(w.txt_table_rows, "5");
  SetGadgetText(w.txt_footer, kFooterStartText);
  SetButtonState(w.chk_footer, 1);

  // Each plain panel is one radio group.
  w.pnl_format = CreatePanel(0, 155, 260, 105, w.pnl_output, PANEL_PLAIN, "");
  CreateControls(w, kFormat, w.pnl_format);
  w.pnl_pagemode = CreatePanel(0, 255, 400, 45, w.pnl_output, PANEL_PLAIN, "");
  CreateControls(w, kPageMode, w.pnl_pagemode);

  // Start states; the dependent-control rules run right after.
  SetGadgetText(w.txt_png_level, "5");
  SetGadgetText(w.txt_outline_rgb, "3,3,3");
  SetButtonState(w.opt_pages_none, 1);
  SetButtonState(w.chk_outline, 1);
  DisableGadget(w.chk_pages_by_mesh);
  SetButtonState(w.opt_png, 1);
  SetButtonState(w.chk_separate_mask, 1);
  DisableGadget(w.chk_separate_mask);
}
