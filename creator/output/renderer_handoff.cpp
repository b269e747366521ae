// Hands the job to the external renderer: the notice, the hand-off script, the run.
#include "creator/output/renderer_handoff.h"

#include "creator/script/script_writer.h"
#include "platform/platform.h"

namespace {

const char* const kRendererProgram = "Kelmora.exe";

}  // namespace

void ShowStartingNotice(Wizard& w) {
  w.logo_r = 30;
  w.logo_g = 30;
  w.logo_b = 255;
  if (!w.cnv_banner) return;
  SetGraphics(w.cnv_banner);
  SetColor(static_cast<int>(w.logo_r), static_cast<int>(w.logo_g), static_cast<int>(w.logo_b));
  if (w.img_logo) DrawImage(*w.img_logo, 0, 0);
  SetColor(100, 255, 100);
  DrawText("Starting Renderer Please Wait.......", 10, 5);
  Flip();
}

bool RunRendererForMarker(const Wizard& w, const std::string& mode) {
  // Found only as a file this user may start; opening it for writing would turn
  // away a renderer installed read-only.
  if (!IsExecutableFile(kRendererProgram)) return false;
  const std::string marker = w.program_folder + "/renderer/ok";
  DeleteFile(marker);  // a marker from an earlier run must not count
  // By its absolute path and without a shell: the script's path is one argument,
  // whatever blanks it holds.
  RunProgram(CurrentDir() + "/" + kRendererProgram, {mode, HandOffScriptPath(w)});
  return FileOpens(marker, true, true);
}

bool WriteHandOffScript(Wizard& w) {
  if (WriteScriptFileOrReport(w, HandOffScriptPath(w))) return true;
  ChangeDir(w.program_folder);  // where every hand-off leaves the program
  return false;
}
