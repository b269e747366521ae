// The frame that the PNG builder and the BMP export share.
#include "creator/output/build_frame.h"

#include "creator/output/page_files.h"
#include "platform/platform.h"

bool ChooseBuildFolders(Wizard& w, std::string& source, std::string& destination) {
  if (source.empty())
    source = RequestDir("Choose a location containing 'xxxxx.bmp' and 'xxxxx_TMSK.bmp'(optional) files",
                        PageFolderPath(w));
  if (destination.empty()) {
    destination = RequestDir("Choose a location to export files", w.dir_output);
    w.dir_output = destination;
  }
  return !source.empty() && !destination.empty();
}

bool IsBuildPage(const std::string& name) { return IsPageFile(name) && Instr(Upper(name), "_TMSK") == 0; }

std::string PageBaseName(const std::string& name) {
  // Only "/" separates folders here; a backslash is a character of the name.
  size_t slash = name.rfind('/');
  std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string ColourPagePath(const std::string& source, const std::string& base) {
  return source + "/" + base + ".bmp";
}

std::string MaskPagePath(const std::string& source, const std::string& base) {
  return source + "/" + base + "_TMSK" + ".bmp";
}

void AdvanceTotalBar(Wizard& w, BuildCounters& counters) {
  ++counters.steps;
  // The folder is listed twice; should a page appear between the passes, the bar
  // shows full rather than a division by nothing.
  double share = counters.entry_total > 0 ? static_cast<double>(counters.steps) / counters.entry_total : 1.0;
  UpdateProgBar(w.bar_total, share);
}

bool TakeFilePrefix(Wizard& w, std::string& prefix) {
  prefix = TextFieldText(w.txt_prefix);
  if (prefix.find('/') == std::string::npos) return true;
  Notify("Error - the filename prefix may not contain a folder: " + prefix, true);
  return false;
}

void EndBuild(Wizard& w, const BuildCounters& counters) {
  Notify("Sequence Complete " + std::to_string(counters.pages) + " Pages");
  HideGadget(w.win_builder);
}

bool BuilderCancelled(Wizard& w) {
  // Every event taken here is used up: whatever is no cancel request is dropped and
  // never reaches the wizard's dispatcher.
  int id = WaitEvent();
  while (id != 0) {
    if (id == EVENT_GADGETACTION && EventSource() == w.btn_builder_cancel) return true;
    if (id == EVENT_KEYUP && EventData() == KEY_ESCAPE) return true;
    if (id == EVENT_WINDOWCLOSE) return true;  // any window, the wizard's too
    id = PollEvent();
  }
  return false;
}
