// Test entry: Qt's offscreen platform, the application object, scripted dialogs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/testing.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt wants a private runtime folder and complains on every start without one.
  if (!getenv("XDG_RUNTIME_DIR")) {
    const std::string runtime = "/tmp/vx_tests_runtime_" + std::to_string(getuid());
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  testing::InitGoogleTest(&argc, argv);
  InitPlatform(argc, argv);
  UseScriptedDialogs(true);
  return RUN_ALL_TESTS();
}
