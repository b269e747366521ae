/*
 * Sets up the toolkit layer from the command line, then runs the script creator.
 */
#include "creator/wizard/startup.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  InitPlatform(argc, argv);
  RunScriptCreator();
  return 0;
}
