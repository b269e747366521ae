// Driving the wizard as the running program does: user input raises events on the
// queue, and the loop hands each of them to the wizard's handler.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "creator/job/wizard_state.h"
#include "creator/wizard/main_loop.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/support/dialog_log.h"

// Hands every queued event to the wizard. False when one of them ended the program
// (the rest stay queued).
inline bool Dispatch(Wizard& w) {
  while (int id = PollEvent())
    if (!HandleWizardEvent(w, id)) return false;
  return true;
}

// A user's click on a gadget, then the events it raised.
inline bool Click(Wizard& w, Gadget* g) {
  ClickGadget(g);
  return Dispatch(w);
}

inline bool Type(Wizard& w, Gadget* field, const std::string& text) {
  TypeText(field, text);
  return Dispatch(w);
}

// Selects a tab of a tab strip as a user would.
inline void ChooseTab(Wizard& w, Gadget* tabber, int index) {
  ClickTab(tabber, index);
  Dispatch(w);
}

// Step tabs: the page a control lies on must be shown before a user can reach it.
enum StepTab { kWelcomeTab = 0, kInputTab = 1, kCameraTab = 2, kRenderTab = 3, kOutputTab = 4 };

// The one stage panel shown, -1 when none is.
inline int VisibleStage(Wizard& w) {
  int visible = -1;
  for (int k = 0; k < kStageCount; ++k) {
    if (GadgetHidden(w.pnl_stage[k])) continue;
    EXPECT_EQ(visible, -1) << "stages " << visible << " and " << k << " both shown";
    visible = k;
  }
  return visible;
}

// Where a control must sit: x, y, width and height in its parent's client area, and
// that parent when one is given.
struct Place {
  Gadget* g;
  int x, y, width, height;
  Gadget* parent = nullptr;
};

inline void ExpectPlaces(std::initializer_list<Place> places) {
  for (const Place& p : places) {
    SCOPED_TRACE(GadgetText(p.g));
    if (p.parent) {
      EXPECT_EQ(GadgetGroup(p.g), p.parent);
    }
    EXPECT_EQ(GadgetX(p.g), p.x);
    EXPECT_EQ(GadgetY(p.g), p.y);
    EXPECT_EQ(GadgetWidth(p.g), p.width);
    EXPECT_EQ(GadgetHeight(p.g), p.height);
  }
}

// Windows and timer of a wizard that a test started itself.
inline void FreeWizard(Wizard& w) {
  if (w.timer) FreeTimer(w.timer);
  if (w.win_main) FreeGadget(w.win_main);
  if (w.win_builder) FreeGadget(w.win_builder);
  w.timer = nullptr;
  w.win_main = w.win_builder = nullptr;
  FlushEvents();
}
