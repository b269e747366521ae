/*
 * Each simulated user action feeds the platform's event queue and then drains it through the
 * dispatcher, so the wizard reacts as it would in its event loop. Scripts pass through real files
 * in a temporary folder: the writer puts a job into a file whose bytes are read back, and loading
 * writes bytes first, then runs the reader and the control-state update. SecondWizard starts
 * another wizard in a program folder of its own, changing the working directory only while it
 * starts, and frees its windows and timer when destroyed.
 */
#include "tests/script/script_test_support.h"

#include <gtest/gtest.h>

#include "creator/script/script_writer.h"
#include "creator/wizard/dispatcher.h"
#include "creator/wizard/gadget_rules.h"
#include "creator/wizard/script_files.h"
#include "creator/wizard/startup.h"
#include "platform/platform.h"
#include "platform/testing.h"

// Loops until the queue is empty; events that are not gadget actions are taken off and dropped, so
// none carry over into the next step.
void HandleQueuedActions(Wizard& w) {
  while (PollEvent() != 0)
    if (EventID() == EVENT_GADGETACTION) DoWizardAction(w);
}

void UserClick(Wizard& w, Gadget* g) {
  ClickGadget(g);
  HandleQueuedActions(w);
}

void UserType(Wizard& w, Gadget* g, const std::string& text) {
  TypeText(g, text);
  HandleQueuedActions(w);
}

void UserChoose(Wizard& w, Gadget* combo, int index) {
  ChooseItem(combo, index);
  HandleQueuedActions(w);
}

void UserSetBox(Wizard& w, Gadget* box, bool on) {
  // Clicks only when the shown state differs, so a box already right gets no action; the check
  // then catches a click that did not change it.
  if ((ButtonState(box) != 0) != on) UserClick(w, box);
  EXPECT_EQ(ButtonState(box) != 0, on);
}

std::string WrittenScript(Wizard& w, const TempFolder& folder, const std::string& name) {
  EXPECT_TRUE(WriteScriptFile(w, folder / name));
  return folder.Read(name);
}

void LoadScriptText(Wizard& w, const TempFolder& folder, const std::string& bytes, const std::string& name) {
  folder.Write(name, bytes);
  ReadScriptFile(w, folder / name);
  UpdateGadgetStates(w);
}

std::string CrLf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // An empty from would match at every position without moving on, so the text comes back
  // unchanged.
  if (from.empty()) return text;
  // The search resumes after the inserted text, so a to that holds from is not replaced again:
  // from "a" to "aa" turns "a" into "aa" and stops.
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

std::string GoldenFile(const std::string& name) {
  std::string here = __FILE__;
  // Cuts __FILE__ after its last '/' to find the golden folder beside this source file.
  std::string folder = here.substr(0, here.find_last_of('/') + 1);
  std::string bytes = ReadWholeFile(folder + "golden/" + name);
  EXPECT_FALSE(bytes.empty()) << "missing expected file golden/" << name;
  return bytes;
}

SecondWizard::SecondWizard(const std::string& subfolder) {
  std::string program = folder.path();
  // With no subfolder the temporary folder is the program folder; otherwise the subfolder gets
  // only the renderer's version file and becomes the program folder.
  if (subfolder.empty()) {
    folder.MakeProgramFolder();
  } else {
    folder.Write(subfolder + "/renderer/version.dat", "1.0\r\n2026.12\r\n");
    program = folder / subfolder;
  }
  std::string previous = CurrentDir();
  ChangeDir(program);
  started = StartWizard(w, program);
  ChangeDir(previous);
  // Drops what startup queued, so it cannot reach a test's first HandleQueuedActions.
  FlushEvents();
}

SecondWizard::~SecondWizard() {
  if (w.timer) FreeTimer(w.timer);
  if (w.win_main) FreeGadget(w.win_main);
  if (w.win_builder) FreeGadget(w.win_builder);
  FlushEvents();
}
