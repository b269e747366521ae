// Test entry: Qt's offscreen platform, the application object, scripted dialogs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"
#include "platform/testing.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  InitPlatform(argc, argv);
  UseScriptedDialogs(true);
  return RUN_ALL_TESTS();
}
