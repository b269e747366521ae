// Wendlepad: edits the job script named on its command line.
#include "platform/platform.h"
#include "renderer/Wendlepad/wendlepad.h"

int main(int argc, char** argv) {
  InitPlatform(argc, argv);
  return RunWendlepad(AppArgs());
}
