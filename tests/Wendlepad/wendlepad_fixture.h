// The editor started in a temporary folder, as VX_creator starts it: the current
// folder is "renderer" under a program folder. User input goes to the real widgets and
// its events through the editor's own event handling.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"
#include "renderer/Wendlepad/wendlepad.h"
#include "tests/support/dialog_log.h"
#include "tests/support/temp_folder.h"

constexpr int kBlack = 0x000000;
constexpr int kBlue = 0x0000FF;
constexpr int kRed = 0xFF0000;

class WendlepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.MakeDir("renderer");
    ChangeDir(folder / "renderer");
    ClearDialogLog();
  }
  void TearDown() override {
    EXPECT_EQ(PendingDialogAnswers(), 0u) << "a scripted answer was not asked for";
    while (PendingDialogAnswers() > 0) RequestDir("", "");  // drop what is left
    if (pad.window) FreeGadget(pad.window);
    FlushEvents();
    ClearDialogLog();
  }

  // Start-up with these arguments after the program's name.
  void Start(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"Wendlepad"};
    argv.insert(argv.end(), args.begin(), args.end());
    StartWendlepad(pad, argv);
    FlushEvents();
  }
  // Writes bytes to a file under the temporary folder and starts on it.
  std::string StartOn(const std::string& relative, const std::string& bytes) {
    folder.Write(relative, bytes);
    Start({folder / relative});
    return folder / relative;
  }

  // Hands the queued events to the editor; false once one of them ended the program.
  bool HandleEvents() {
    while (int id = PollEvent())
      if (!HandleWendlepadEvent(pad, id)) return false;
    return true;
  }
  bool Click(Gadget* button) {
    ClickGadget(button);
    return HandleEvents();
  }
  bool Choose(Gadget* item) {
    ChooseMenu(item);
    return HandleEvents();
  }

  std::string Text() const { return TextAreaText(pad.scripttext); }
  // Colour of a character of a 0-based line.
  int ColourAt(int line, int offset = 0) const {
    return TextAreaCharColor(pad.scripttext, TextAreaChar(pad.scripttext, line) + offset);
  }

  TempFolder folder;
  Wendlepad pad;
};

inline const char* kStartText = "Vexlarin External Editor";
inline const char* kScriptFilter = "Vexlarin Script(vxs):vxs;All Files:*";
