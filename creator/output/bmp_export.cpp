// The BMP page export: the renderer's pages copied byte for byte, each under the
// file-name prefix, with its mask when the output step asks for it.
#include "creator/output/bmp_export.h"

#include "creator/output/build_frame.h"
#include "creator/output/renderer_handoff.h"
#include "platform/platform.h"

namespace {

constexpr int kCopyBlock = 4096;

enum class PageEnd { Next, Ending };

PageEnd ExportPage(Wizard& w, const std::string& source, const std::string& destination, const std::string& name,
                   BuildCounters& counters) {
  const std::string base = PageBaseName(name);
  RedrawGadget(w.win_builder);
  UpdateProgBar(w.bar_page, 0);

  SetGadgetText(w.lbl_builder, "Copying Colormap......");
  AdvanceTotalBar(w, counters);
  std::string prefix;
  if (!TakeFilePrefix(w, prefix)) return PageEnd::Ending;
  const std::string colour_copy = destination + "/" + prefix + base + ".bmp";
  const bool copied = CopyFileBuffered(ColourPagePath(source, base), colour_copy, 1, kCopyBlock) == 1;
  if (BuilderCancelled(w)) return PageEnd::Ending;

  UpdateProgBar(w.bar_page, 0);
  if (ButtonState(w.chk_separate_mask)) {
    SetGadgetText(w.lbl_builder, "Copying Alphamap......");
    AdvanceTotalBar(w, counters);
    if (!TakeFilePrefix(w, prefix)) return PageEnd::Ending;
    // A missing mask is refused by the copy and not reported.
    CopyFileBuffered(MaskPagePath(source, base), destination + "/" + prefix + base + "_TMSK" + ".bmp", 1,
                     kCopyBlock);
  }
  UpdateProgBar(w.bar_page, 1);
  if (BuilderCancelled(w)) return PageEnd::Ending;

  // A copy that was not made is reported too: an earlier copy of that name may still
  // be there, whole, and pass the check.
  if (!copied || !FileOpens(colour_copy, true, true))
    Notify("Could not save  to " + destination + " there was a problem!", true);
  ++counters.pages;  // counted whether or not the check passed
  return PageEnd::Next;
}

}  // namespace

void ExportBmpPages(Wizard& w, std::string source, std::string destination) {
  if (!ChooseBuildFolders(w, source, destination)) return;
  // Copies under a prefix would land among the pages still to be copied and could
  // replace one of them (prefix "x" turns a.bmp into xa.bmp).
  if (SameFile(source, destination)) {
    Notify("Error - choose an output folder other than " + source, true);
    return;
  }
  SetGadgetText(w.win_builder, "Creating BMP files......");
  BuildCounters counters;
  counters.entry_total = CountBmpFiles(source);
  for (const std::string& name : ListDir(source)) {
    if (!IsBuildPage(name)) continue;
    if (ExportPage(w, source, destination, name, counters) == PageEnd::Ending) break;
  }
  EndBuild(w, counters);
}
