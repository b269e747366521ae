// The gui room's seam for tests: requesters and message boxes answered from a queue
// of scripted answers instead of real dialogs, with a log of what was asked, and a way
// to raise user input on the widget behind a gadget.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/gui.h"

struct DialogRecord {
  std::string kind;    // "RequestFile", "RequestDir", "RequestColor", "Notify", "Confirm",
                       // "Proceed", "OpenURL", "ReplaceQuestion" (a save requester's)
  std::string text;    // title, message text or address (a message's and a replace
                       // question's as the user would read it, in UTF-8)
  std::string detail;  // filter and start path ("filter|start"), start path, or "r,g,b"
  bool save = false;   // RequestFile in save mode
  bool serious = false;
  std::string default_suffix;  // RequestFile's
};

// While on, no real dialog opens: each requester and question takes the next queued
// answer (a path, "r,g,b" or "" for a colour, "1"/"0"/"-1" for a question; a missing
// answer counts as cancel), and Notify and OpenURL only record. A save requester
// takes the real one's path: the answer is the name typed, completed by the default
// suffix. A name that is then a folder is opened, as the real requester opens it: the
// next answer is the next name typed. When the name that is written exists, the next
// answer answers the replace question, and after a "no" the one after it is the next
// name typed. An empty or missing name cancels. The replace question is logged with
// the text the user would read, in UTF-8: the written file named as the requester
// names files (its full path when it lies in another folder than the chosen path).
// So is the text of Notify, Confirm and Proceed: in UTF-8, as the message box shows it.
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
// Keys on the widget behind a text field or text area, as a keyboard gives them. The
// UTF-8 texts may hold characters that no 8-bit text can.
// One key press and release per character of the text, at the cursor.
void PressKeys(Gadget* field, const std::string& utf8);
// Puts the text on the clipboard and presses the paste shortcut (Ctrl+V).
void PressPaste(Gadget* field, const std::string& utf8);
// Presses the undo shortcut (Ctrl+Z).
void PressUndo(Gadget* field);
// Replaces the text of a text field or text area by selecting all of it and pressing
// the paste shortcut.
void PasteText(Gadget* field, const std::string& utf8);
void ChooseItem(Gadget* combo, int index);
void ChooseMenu(Gadget* item);
void CloseWindowBox(Gadget* window);
void ReleaseKey(Gadget* window, int key);
// Saves a picture of a window (with its contents) as PNG.
bool GrabWindow(Gadget* window, const std::string& png_path);
