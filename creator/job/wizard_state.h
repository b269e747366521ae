// The wizard's whole state: every control of the job and the few variables that no
// control shows. The controls are the job; there is no separate settings record.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/platform.h"

// Fixes the array lengths used below and gathers the wizard's controls and variables in one
// aggregate, grouped by wizard step. Every control pointer and every per-stage or orbit array
// starts null, so code that runs before the controls are created sees nullptr rather than garbage.
// The three images are owned by the Wizard and freed with it, while the Gadget and Timer pointers
// are plain pointers that its destructor does not delete. The two path helpers at the end build
// file paths from program_folder alone.
constexpr int kStageCount = 10;
// Length of chk_orbit: one check box per orbit, indexed 0 to 23.
constexpr int kOrbitCount = 24;
// Length of opt_elevation, indexed 0 to 12.
constexpr int kElevationCount = 13;

// One element per stage, indexed 0 to kStageCount - 1; changing kStageCount resizes every PerStage
// member at once.
template <typename T>
using PerStage = std::array<T, kStageCount>;

struct Wizard {
  // ---- variables
  std::string program_folder;  // folder of the program, no trailing "/"
  std::string version_text;
  std::string release_text;
  std::string script_filename = "unsaved";
  std::string dir_input;
  std::string dir_output;
  std::string dir_scripts;
  int32_t tooltips_off = 0;
  int32_t advanced_mode = 0;
  float logo_r = 0, logo_g = 0, logo_b = 0;
  // Starts at 45 and is kept as a plain number, apart from the elevation option controls.
  int32_t camera_elevation = 45;
  // One text per stage, held outside any control.
  PerStage<std::string> stage_fx;
  // A plain pointer: destroying the Wizard leaves the timer alone.
  Timer* timer = nullptr;

  // ---- frame and progress window
  Gadget* win_main = nullptr;
  Gadget* cnv_banner = nullptr;
  Gadget* btn_help = nullptr;
  Gadget* btn_load = nullptr;
  Gadget* btn_save = nullptr;
  Gadget* btn_saveas = nullptr;
  Gadget* btn_website = nullptr;
  Gadget* tab_steps = nullptr;
  Gadget* pnl_welcome = nullptr;
  // Owned here, unlike the Gadget pointers: each image is freed when the Wizard is.
  std::unique_ptr<Image> img_logo, img_top, img_front;
  Gadget* win_builder = nullptr;
  Gadget* bar_total = nullptr;
  Gadget* bar_page = nullptr;
  Gadget* lbl_builder = nullptr;
  Gadget* btn_builder_cancel = nullptr;

  // ---- input step
  Gadget* pnl_input = nullptr;
  Gadget* tab_stages = nullptr;
  // The empty braces value-initialise the array, so each of the ten pointers starts null; without
  // them a default-initialised Wizard would leave these pointers indeterminate.
  PerStage<Gadget*> pnl_stage{};
  PerStage<Gadget*> txt_mesh{}, lbl_mesh{}, btn_mesh_browse{}, btn_mesh_clear{};
  PerStage<Gadget*> txt_anim_seq{}, txt_anim_from{}, txt_anim_to{}, txt_anim_step{};
  PerStage<Gadget*> lbl_anim{}, lbl_anim_hint{}, lbl_blend{}, cmb_blend{};
  PerStage<Gadget*> lbl_rgb{}, txt_rgb{}, btn_rgb_pick{};
  PerStage<Gadget*> txt_tex2{}, lbl_tex2{}, btn_tex2_browse{}, btn_tex2_clear{};
  PerStage<Gadget*> lbl_texblend{}, cmb_texblend{}, chk_tex2_uv{};
  PerStage<Gadget*> chk_shininess{}, txt_shininess{};
  PerStage<Gadget*> chk_fullbright{}, chk_vertexcolors{}, chk_flatshaded{}, chk_backfaces{},
      chk_alphablend{};
  PerStage<Gadget*> chk_alpha{}, txt_alpha{};
  PerStage<Gadget*> chk_swapzy{}, chk_flipmesh{}, chk_wireframe{};
  PerStage<Gadget*> chk_override{}, txt_override_offset{}, txt_override_camdist{};

  // ---- camera step
  Gadget* pnl_camera = nullptr;
  Gadget* pnl_camera_inner = nullptr;
  // Braced for the same reason: all 24 pointers start null.
  std::array<Gadget*, kOrbitCount> chk_orbit{};
  std::array<Gadget*, kElevationCount> opt_elevation{};
  Gadget* lbl_elevation_heading = nullptr;
  Gadget* lbl_orbit_heading = nullptr;
  Gadget* lbl_orbit_0 = nullptr;
  Gadget* lbl_orbit_180 = nullptr;
  Gadget* lbl_orbit_225 = nullptr;
  Gadget* lbl_orbit_315 = nullptr;
  Gadget* lbl_orbit_270 = nullptr;
  Gadget* lbl_elevation_0 = nullptr;
  Gadget* lbl_elevation_180 = nullptr;
  Gadget* lbl_orbits_list = nullptr;
  Gadget* opt_custom_elevation = nullptr;
  Gadget* txt_custom_elevation = nullptr;
  Gadget* chk_manual_orbits = nullptr;
  Gadget* txt_manual_orbits = nullptr;
  Gadget* btn_set_zoom = nullptr;
  Gadget* chk_clockwise = nullptr;
  Gadget* chk_orthographic = nullptr;
  Gadget* txt_orbits = nullptr;
  Gadget* btn_orbits_all = nullptr;
  Gadget* btn_orbits_none = nullptr;
  Gadget* cnv_front = nullptr;
  Gadget* cnv_top = nullptr;

  // ---- render settings step
  Gadget* pnl_render = nullptr;
  Gadget* pnl_background = nullptr;
  Gadget* pnl_lights = nullptr;
  Gadget* pnl_hardware = nullptr;
  Gadget* lbl_basic_filters = nullptr;
  Gadget* chk_png_alpha = nullptr;
  Gadget* chk_bmp_mask = nullptr;
  Gadget* chk_mipmap = nullptr;
  Gadget* chk_color_filter = nullptr;
  Gadget* lbl_advanced_filters = nullptr;
  Gadget* txt_texfilters = nullptr;
  Gadget* txt_bg_r = nullptr;
  Gadget* txt_bg_g = nullptr;
  Gadget* txt_bg_b = nullptr;
  Gadget* btn_bg_pick = nullptr;
  Gadget* btn_light_wizard = nullptr;
  Gadget* txt_lights = nullptr;
  Gadget* opt_16bit = nullptr;
  Gadget* opt_32bit = nullptr;
  Gadget* chk_dither16 = nullptr;

  // ---- output step
  Gadget* pnl_output = nullptr;
  Gadget* pnl_final = nullptr;
  Gadget* pnl_page = nullptr;
  Gadget* pnl_format = nullptr;
  Gadget* pnl_pagemode = nullptr;
  Gadget* txt_prefix = nullptr;
  Gadget* lbl_prefix = nullptr;
  Gadget* btn_set_camera = nullptr;
  Gadget* btn_edit_script = nullptr;
  Gadget* btn_render = nullptr;
  Gadget* lbl_sprite_size = nullptr;
  Gadget* txt_sprite_w = nullptr;
  Gadget* txt_sprite_h = nullptr;
  Gadget* lbl_table_size = nullptr;
  Gadget* txt_table_cols = nullptr;
  Gadget* txt_table_rows = nullptr;
  Gadget* txt_image_size = nullptr;
  Gadget* lbl_image_size = nullptr;
  Gadget* txt_footer = nullptr;
  Gadget* chk_footer = nullptr;
  Gadget* btn_outline_pick = nullptr;
  Gadget* txt_outline_rgb = nullptr;
  Gadget* chk_outline = nullptr;
  Gadget* chk_outline_avg = nullptr;
  Gadget* txt_png_level = nullptr;
  Gadget* opt_png = nullptr;
  Gadget* opt_bmp = nullptr;
  Gadget* chk_separate_mask = nullptr;
  Gadget* opt_pages_none = nullptr;
  Gadget* opt_pages_by_angle = nullptr;
  Gadget* chk_pages_by_mesh = nullptr;
};

// Paths of the program's own files, built from the program folder.
inline std::string HandOffScriptPath(const Wizard& w) { return w.program_folder + "/renderer/render.tmp"; }
// With program_folder "/opt/vx" this gives "/opt/vx/renderer/bmp_temp"; a folder ending in "/"
// would give a doubled slash, hence the no-trailing-slash rule on program_folder.
inline std::string PageFolderPath(const Wizard& w) { return w.program_folder + "/renderer/bmp_temp"; }
