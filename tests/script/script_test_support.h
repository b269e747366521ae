// Helpers of the job script tests: user actions that go through the event queue and
// the dispatcher, scripts written to and read from files, and a second wizard.
#pragma once

#include <memory>
#include <string>

#include "creator/job/wizard_state.h"
#include "tests/support/temp_folder.h"

// Takes every queued event and hands the gadget actions to the dispatcher, as the
// event loop does.
void HandleQueuedActions(Wizard& w);
// A click, typing or a chosen combo item on a gadget, then its action.
void UserClick(Wizard& w, Gadget* g);
void UserType(Wizard& w, Gadget* g, const std::string& text);
void UserChoose(Wizard& w, Gadget* combo, int index);
// Clicks a check box until it shows the wanted state.
void UserSetBox(Wizard& w, Gadget* box, bool on);

// Writes the job to a file in the folder and gives back its bytes.
std::string WrittenScript(Wizard& w, const TempFolder& folder, const std::string& name = "scripts/job.vxs");
// Writes the bytes to a file in the folder, reads it into the wizard as "Load" does
// (the reader, then the dependent-control rules).
void LoadScriptText(Wizard& w, const TempFolder& folder, const std::string& bytes,
                    const std::string& name = "scripts/in.vxs");

// Joins lines with CR LF, each line ended.
std::string CrLf(std::initializer_list<std::string> lines);

// Every occurrence of from replaced by to.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);

// The expected file of the golden folder beside this file, as bytes.
std::string GoldenFile(const std::string& name);

// A second wizard, started in a program folder of its own (the temporary folder, or
// a subfolder of it); freed at the end.
struct SecondWizard {
  explicit SecondWizard(const std::string& subfolder = "");
  ~SecondWizard();
  SecondWizard(const SecondWizard&) = delete;
  SecondWizard& operator=(const SecondWizard&) = delete;
  TempFolder folder;
  Wizard w;
  bool started = false;
};
