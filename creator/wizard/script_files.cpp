// Loading and saving job scripts from the top buttons and the exit save.
#include "creator/wizard/script_files.h"

#include "creator/script/script_reader.h"
#include "creator/script/script_writer.h"
#include "creator/script/split_field.h"
#include "creator/wizard/frame.h"
#include "creator/wizard/gadget_rules.h"
#include "creator/wizard/steps.h"
#include "platform/platform.h"

namespace {

const char* const kScriptFilter = "Vexlarin script(.vxs):vxs";

// A save the user asked for must not fail unnoticed: the message names the file, and
// script_filename stays as it was (the writer only takes a path it has written).
SaveOutcome WriteOrReport(Wizard& w, const std::string& path) {
  return WriteScriptFileOrReport(w, path) ? SaveOutcome::Written : SaveOutcome::Failed;
}

SaveOutcome AskAndWrite(Wizard& w, bool remember_folder) {
  // The requester adds ".vxs" to a name typed without an extension, and asks its one
  // replace question about the name that the rule makes of the chosen one. A "no"
  // there goes back to the requester; only its Cancel cancels.
  const std::string chosen =
      RequestFile("Save Script File", kScriptFilter, true, w.dir_scripts + "/", "vxs", ApplyScriptNameRule);
  if (chosen.empty()) return SaveOutcome::Cancelled;
  const std::string name = ApplyScriptNameRule(chosen);
  // Before writing, so the script already carries its new default script folder.
  if (remember_folder) w.dir_scripts = ExtractFolder(name);
  return WriteOrReport(w, name);
}

}  // namespace

std::string ApplyScriptNameRule(const std::string& path) { return Replace(path, ".vxs", "") + ".vxs"; }

SaveOutcome ApplyScriptSaveRule(Wizard& w, bool remember_folder) {
  if (Instr(w.script_filename, ".vxs") > 0) return WriteOrReport(w, w.script_filename);
  return AskAndWrite(w, remember_folder);
}

SaveOutcome SaveScriptAs(Wizard& w) { return AskAndWrite(w, false); }

void ReadScriptFile(Wizard& w, const std::string& path) {
  if (!OverlayScriptFile(w, path)) return;
  ShowStage(w, 0);
  ShowStep(w);
}

void LoadScript(Wizard& w) {
  const std::string chosen = RequestFile("Load Script File", kScriptFilter, false, w.dir_scripts + "/");
  if (chosen.empty()) return;
  const std::string name = ApplyScriptNameRule(chosen);
  w.dir_scripts = ExtractFolder(name);
  ReadScriptFile(w, name);
  UpdateGadgetStates(w);
}
