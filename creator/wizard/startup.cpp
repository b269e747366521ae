// Start-up of VX_creator: version file, folder memory, windows, timer; then the loop.
#include "creator/wizard/startup.h"

#include "creator/wizard/frame.h"
#include "creator/wizard/gadget_rules.h"
#include "creator/wizard/main_loop.h"
#include "creator/wizard/startup_timing.h"
#include "creator/wizard/steps.h"
#include "platform/platform.h"

namespace {

// Line 1 is the version text, line 2 the release text, both exactly as read.
bool ReadVersionFile(Wizard& w) {
  StreamPtr file = ReadFile(w.program_folder + "/renderer/version.dat");
  if (!file) return false;
  w.version_text = ReadLine(*file);
  w.release_text = ReadLine(*file);
  CloseFile(file);
  return true;
}

// The folder memory is only read when it could also be rewritten at exit: a file that
// is missing, read-only or not a file leaves the defaults, silently.
void ReadFolderMemory(Wizard& w) {
  StreamPtr file = OpenFile(w.program_folder + "/dirs.tmp", true, true);
  if (!file) return;
  w.dir_input = Trim(ReadLine(*file));
  w.dir_output = Trim(ReadLine(*file));
  w.dir_scripts = Trim(ReadLine(*file));
  w.tooltips_off = ToInt(Trim(ReadLine(*file)));
  CloseFile(file);
}

}  // namespace

bool StartWizard(Wizard& w, const std::string& program_folder) {
  w.program_folder = program_folder;
  SetAppTitle("VX_creator");

  if (!ReadVersionFile(w)) {
    Notify("Incorrect version number! Contact Orvane!", false);
    return false;
  }

  BuildProgressWindow(w);
  w.stage_fx.fill("");

  const std::string default_scripts = program_folder + "/scripts";
  w.dir_input = program_folder;
  w.dir_output = program_folder;
  CreateDir(default_scripts);  // already there or not creatable: fine either way
  w.dir_scripts = default_scripts;

  ReadFolderMemory(w);
  if (w.dir_input.empty()) w.dir_input = program_folder;
  if (w.dir_output.empty()) w.dir_output = program_folder;
  if (w.dir_scripts.empty()) w.dir_scripts = default_scripts;

  BuildFrame(w);
  BuildInputStep(w);
  BuildCameraStep(w);
  BuildRenderStep(w);
  BuildOutputStep(w);
  UpdateGadgetStates(w);
  w.timer = CreateTimer(100);
  ShowStage(w, 0);
  ShowStep(w);
  return true;
}

void RunScriptCreator() {
  Wizard w;
  if (!StartWizard(w, AppDir())) return;
  ReportStartupTime();
  RunEventLoop(w);
}
