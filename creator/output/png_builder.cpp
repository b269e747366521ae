// The PNG page builder: each colour page with its mask as alpha, saved through
// libpng at the level the output step names.
#include "creator/output/png_builder.h"

#include <algorithm>

#include "creator/output/build_frame.h"
#include "creator/output/page_combine.h"
#include "creator/output/renderer_handoff.h"
#include "platform/platform.h"

namespace {

// How one page ended: go on with the next entry, go to the ending (a cancel or a
// refused prefix), or stop the build where it stands.
enum class PageEnd { Next, Ending, Stop };

struct PngRun {
  std::string source;
  std::string destination;
  BuildCounters counters;
  bool mask_warned = false;  // the missing-mask warning is shown once a run
};

int CompressionLevel(Wizard& w) { return std::clamp(ToInt(TextFieldText(w.txt_png_level)), 0, 9); }

void WarnMissingMask(PngRun& run, const std::string& mask_path) {
  if (run.mask_warned) return;
  Notify("Warning - missing alpha mask, expecting " + mask_path +
             "\nProgram will simply covert 24bit colormap to 32bit PNG"
             "\nThis message will not be shown for rest of files, but will convert if alphamap present!",
         true);
  run.mask_warned = true;
}

// Saves the finished page and checks that it is there and writable. The save's own
// result counts too: libpng may fail part-way and leave a file behind.
void SavePage(Wizard& w, PngRun& run, const Pixmap& page, const std::string& prefix, const std::string& base) {
  const std::string path = run.destination + "/" + prefix + base + ".png";
  SetGadgetText(w.lbl_builder, "Saving " + path + ".....");
  bool saved = SavePixmapPNG(page, path, CompressionLevel(w));
  // The saved page must be there and writable.
  if (!saved || !FileOpens(path, true, true)) Notify("Could not save  " + path + " there was a problem!", true);
  ++run.counters.pages;  // counted whether or not the check passed
}

PageEnd BuildPage(Wizard& w, PngRun& run, const std::string& name) {
  const std::string base = PageBaseName(name);
  const std::string colour_path = ColourPagePath(run.source, base);
  const std::string mask_path = MaskPagePath(run.source, base);
  RedrawGadget(w.win_builder);

  SetGadgetText(w.lbl_builder, "Loading Colormap......");
  AdvanceTotalBar(w, run.counters);
  std::unique_ptr<Pixmap> pix_color = LoadPixmap(colour_path);
  if (BuilderCancelled(w)) return PageEnd::Ending;

  SetGadgetText(w.lbl_builder, "Loading Alphamap......");
  AdvanceTotalBar(w, run.counters);
  std::unique_ptr<Pixmap> pix_mask = LoadPixmap(mask_path);
  if (BuilderCancelled(w)) return PageEnd::Ending;

  if (!pix_color) {
    SetGadgetText(w.lbl_builder, "Complete.");
    if (run.counters.pages == 0) Notify("Error - missing input files from " + colour_path, true);
    HideGadget(w.win_builder);
    return PageEnd::Stop;
  }
  const int page_width = pix_color->width;
  const int page_height = pix_color->height;
  if (!pix_mask) WarnMissingMask(run, mask_path);
  if (pix_mask && (pix_mask->width != page_width || pix_mask->height != page_height)) {
    Notify("sizemissmatch for " + base + ".bmp and its mask", true);
    return PageEnd::Stop;  // the progress window stays as it is
  }

  const Pixmap* mask = pix_mask.get();  // becomes the page itself
  std::unique_ptr<Pixmap> page = TakeOutputImage(*pix_color, std::move(pix_mask));
  if (!page) {  // not expected: the colour page of this size did load
    HideGadget(w.win_builder);
    return PageEnd::Stop;
  }
  SetGadgetText(w.lbl_builder, "Combining......");
  for (int y = 0; y < page_height; ++y) {
    UpdateProgBar(w.bar_page, page_height > 1 ? static_cast<double>(y) / (page_height - 1) : 1.0);
    CombineRow(*pix_color, mask, *page, y);
    if (BuilderCancelled(w)) return PageEnd::Ending;  // neither saved nor counted
  }

  std::string prefix;
  if (!TakeFilePrefix(w, prefix)) return PageEnd::Ending;
  SavePage(w, run, *page, prefix, base);
  return PageEnd::Next;
}

}  // namespace

void BuildPngPages(Wizard& w, std::string source, std::string destination) {
  if (!ChooseBuildFolders(w, source, destination)) return;
  PngRun run{source, destination, {}, false};
  run.counters.entry_total = CountBmpFiles(source);
  for (const std::string& name : ListDir(source)) {
    if (!IsBuildPage(name)) continue;
    PageEnd end = BuildPage(w, run, name);
    if (end == PageEnd::Stop) return;
    if (end == PageEnd::Ending) break;
  }
  EndBuild(w, run.counters);
}
