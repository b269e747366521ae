// The layer's one seam for tests: requesters and message boxes answered from a queue
// of scripted answers instead of real dialogs, with a log of what was asked, and a
// way to raise user input on the widget behind a gadget.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

struct DialogRecord {
  std::string kind;    // "RequestFile", "RequestDir", "RequestColor", "Notify", "Confirm",
                       // "Proceed", "OpenURL"
  std::string text;    // title, message text or address
  std::string detail;  // filter and start path ("filter|start"), start path, or "r,g,b"
  bool save = false;   // RequestFile in save mode
  bool serious = false;
  std::string default_suffix;  // RequestFile's
};

// While on, no real dialog opens: each requester and question takes the next queued
// answer (a path, "r,g,b" or "" for a colour, "1"/"0"/"-1" for a question; a missing
// answer counts as cancel), and Notify and OpenURL only record.
void UseScriptedDialogs(bool on);
void QueueDialogAnswer(const std::string& answer);
size_t PendingDialogAnswers();
const std::vector<DialogRecord>& DialogLog();
void ClearDialogLog();

// User input on the Qt widget behind a gadget, as a user would give it: a real mouse
// click (button, check box, radio, tab index), typed text, a chosen combo item, a
// window's close box, the release of a key.
void ClickGadget(Gadget* g);
void ClickTab(Gadget* tabber, int index);
void TypeText(Gadget* field, const std::string& text);  // replaces the text, as typing would
void ChooseItem(Gadget* combo, int index);
void ChooseMenu(Gadget* item);
void CloseWindowBox(Gadget* window);
void ReleaseKey(Gadget* window, int key);
// Saves a picture of a window (with its contents) as PNG.
bool GrabWindow(Gadget* window, const std::string& png_path);
