// The wizard window's frame (title, banner, top buttons, step tabs, welcome page), the
// progress window, and the two operations that keep the frame alive.
#include "creator/wizard/frame.h"

#include <array>

#include "creator/job/maker_site.h"
#include "platform/platform.h"

void BuildProgressWindow(Wizard& w) {
  w.win_builder = CreateWindow("Vexlarin Output Builder", 350, 200, 400, 100, Desktop(), WINDOW_TITLEBAR);
  w.bar_total = CreateProgBar(10, 10, 380, 20, w.win_builder);
  w.bar_page = CreateProgBar(10, 35, 380, 20, w.win_builder);
  w.lbl_builder = CreateLabel("Please Wait......", 75, 60, 330, 15, w.win_builder, LABEL_PLAIN);
  w.btn_builder_cancel = CreateButton("Cancel", 10, 60, 60, 15, w.win_builder, BUTTON_CANCEL);
  HideGadget(w.win_builder);
}

namespace {

// Five buttons in a row, each 2 pixels after the one before, except "as", which
// starts where "Save" ends so that the two share the width of one button.
void BuildTopButtons(Wizard& w) {
  const int b = static_cast<int>(ClientWidth(w.win_main) / 5.0 - 2);
  int x = 0;
  w.btn_help = CreateButton("Help !", x, 75, b, 20, w.win_main, BUTTON_PUSH);
  x += b + 2;
  w.btn_load = CreateButton("Load", x, 75, b, 20, w.win_main, BUTTON_PUSH);
  x += b + 2;
  w.btn_save = CreateButton("Save", x, 75, b - 25, 20, w.win_main, BUTTON_PUSH);
  x += b - 25;
  w.btn_saveas = CreateButton("as", x, 75, 25, 20, w.win_main, BUTTON_PUSH);
  x += 25 + 2;
  w.btn_website = CreateButton("Website", x, 75, b, 20, w.win_main, BUTTON_PUSH);
}

void BuildStepTabs(Wizard& w) {
  w.tab_steps = CreateTabber(0, 100, ClientWidth(w.win_main), ClientHeight(w.win_main) - 90, w.win_main);
  AddGadgetItem(w.tab_steps, "Welcome", GADGETITEM_DEFAULT);
  AddGadgetItem(w.tab_steps, "Step 1 - Input - Choose Meshes");
  AddGadgetItem(w.tab_steps, "Step 2 - Camera Angles");
  AddGadgetItem(w.tab_steps, "Step 3 - Renderer Settings");
  AddGadgetItem(w.tab_steps, "Step 4 - Output");
}

void BuildWelcomePage(Wizard& w) {
  w.pnl_welcome = CreatePanel(5, 5, ClientWidth(w.tab_steps) - 10, ClientHeight(w.tab_steps) - 20, w.tab_steps,
                              PANEL_GROUP, "");
  const int width = ClientWidth(w.pnl_welcome) - 20;
  const std::string site = MakerAddress();
  CreateLabel("Vexlarin " + w.version_text + " Dovazoror Generator, ", 10, 10, width, 15, w.pnl_welcome,
              LABEL_CENTER + LABEL_SUNKENFRAME);
  CreateLabel("Please check on " + site + " for latest updates and news.", 10, 55, width, 15, w.pnl_welcome,
              LABEL_PLAIN);
  CreateLabel("If you are new to Vexlarin, click the help button for a tutorial. "
              "If have questions visit the forum page at " + site,
              10, 85, width, 15, w.pnl_welcome, LABEL_PLAIN);
  CreateLabel("where you will find a Vexlarin support thread.", 10, 100, width, 15, w.pnl_welcome, LABEL_PLAIN);
}

// A picture that could not be loaded leaves its canvas as it is.
void DrawPicture(Gadget* canvas, const std::unique_ptr<Image>& picture, int r, int g, int b) {
  if (!canvas || !picture) return;
  SetGraphics(canvas);
  SetColor(r, g, b);
  DrawImage(*picture, 0, 0);
  Flip();
}

float RaiseTint(float value) {
  value += 0.5f;
  return value > 255.0f ? 255.0f : value;
}

}  // namespace

void BuildFrame(Wizard& w) {
  w.win_main = CreateWindow("Vexlarin Script Creator VE" + w.version_text + ":R" + w.release_text, 100, 100, 640,
                            500, Desktop(), WINDOW_TITLEBAR);
  w.cnv_banner = CreateCanvas(0, 0, 640, 70, w.win_main, GRAPHICS_BACKBUFFER);
  // Relative to the current folder: the program is started from its own folder.
  w.img_logo = LoadImage("gfx/logo.png");
  w.img_top = LoadImage("gfx/top.png");
  w.img_front = LoadImage("gfx/front.png");
  SetGadgetLayout(w.cnv_banner, EDGE_ALIGNED, EDGE_RELATIVE, EDGE_ALIGNED, EDGE_RELATIVE);
  BuildTopButtons(w);
  BuildStepTabs(w);
  BuildWelcomePage(w);
}

void ShowStep(Wizard& w) {
  const std::array<Gadget*, 5> hide_order = {w.pnl_welcome, w.pnl_camera, w.pnl_input, w.pnl_render, w.pnl_output};
  for (Gadget* page : hide_order)
    if (page) HideGadget(page);
  const std::array<Gadget*, 5> page_of_tab = {w.pnl_welcome, w.pnl_input, w.pnl_camera, w.pnl_render, w.pnl_output};
  const int tab = SelectedGadgetItem(w.tab_steps);
  if (tab >= 0 && tab < 5 && page_of_tab[tab]) ShowGadget(page_of_tab[tab]);
}

// The banner's logo fades in from black: the tint rises by 0.5 a call up to 255.
void AnimateCanvases(Wizard& w) {
  w.logo_r = RaiseTint(w.logo_r);
  w.logo_g = RaiseTint(w.logo_g);
  w.logo_b = RaiseTint(w.logo_b);
  DrawPicture(w.cnv_banner, w.img_logo, static_cast<int>(w.logo_r), static_cast<int>(w.logo_g),
              static_cast<int>(w.logo_b));
  DrawPicture(w.cnv_front, w.img_front, 255, 255, 255);
  DrawPicture(w.cnv_top, w.img_top, 255, 255, 255);
}
