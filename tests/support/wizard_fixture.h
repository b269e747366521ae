// A wizard started in a fresh temporary program folder, as the program starts it.
#pragma once

#include <gtest/gtest.h>

#include "creator/job/wizard_state.h"
#include "creator/wizard/startup.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/support/temp_folder.h"

class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.MakeProgramFolder();
    ChangeDir(folder.path());
    ClearDialogLog();
    ASSERT_TRUE(StartWizard(w, folder.path()));
    FlushEvents();
  }
  void TearDown() override {
    EXPECT_EQ(PendingDialogAnswers(), 0u) << "a scripted answer was not asked for";
    while (PendingDialogAnswers() > 0) RequestDir("", "");  // drop what is left
    if (w.timer) FreeTimer(w.timer);
    if (w.win_main) FreeGadget(w.win_main);
    if (w.win_builder) FreeGadget(w.win_builder);
    FlushEvents();
    ClearDialogLog();
  }

  TempFolder folder;
  Wizard w;
};
