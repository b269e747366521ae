// "Render Sprites": the renderer's pages, fresh or left over, turned into the final
// files.
#include "creator/wizard/render_flow.h"

#include <string>

#include "creator/output/bmp_export.h"
#include "creator/output/png_builder.h"
#include "creator/output/renderer_handoff.h"
#include "creator/wizard/renderer_launch.h"
#include "platform/platform.h"

namespace {

// 1 process the pages left over, 0 delete them and render again, -1 stop. With no
// page left over nothing is asked and the pages are rendered.
int AskAboutLeftovers(int count) {
  if (count == 0) return 0;
  return Proceed("There is already " + std::to_string(count) + " temporary files from a previous render.\n" +
                 "Do you wish to process these or select no to delete them and re-render");
}

}  // namespace

void RunRenderFlow(Wizard& w) {
  const std::string pages = PageFolderPath(w);
  int answer = AskAboutLeftovers(CountBmpFiles(pages));
  if (answer != 0 && answer != 1) return;
  if (answer == 0) {
    DeleteBmpFiles(pages);
    if (!LaunchRenderer(w, "--r")) return;  // the read-back has happened; nothing more
  }

  // Shown and brought forward, never disabled: its Cancel answers on every run.
  ShowGadget(w.win_builder);
  ActivateGadget(w.win_builder);
  if (ButtonState(w.opt_png))
    BuildPngPages(w, pages, "");
  else
    ExportBmpPages(w, pages, "");

  if (Confirm("Delete temporary files from ./render/bmp_temp/?") == 1) DeleteBmpFiles(pages);
  HideGadget(w.win_builder);
}
