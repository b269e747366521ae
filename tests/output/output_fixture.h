// A wizard in a temporary program folder, with helpers for page files, the stand-in
// renderer and the messages the output code shows.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/output/page_images.h"
#include "tests/support/wizard_fixture.h"

class OutputTest : public WizardTest {
 protected:
  std::string Pages() const { return PageFolderPath(w); }
  void PutPage(const std::string& name, const std::string& bytes) const {
    folder.Write("renderer/bmp_temp/" + name, bytes);
  }
  // An empty destination folder under the program folder.
  std::string MakeDestination(const std::string& name = "out") const {
    folder.MakeDir(name);
    return folder / name;
  }
  // The stand-in renderer as renderer/Kelmora.exe, with its instructions.
  void InstallRenderer(const std::string& instructions) const {
    folder.InstallStandIn("fake_renderer", "renderer/Kelmora.exe");
    folder.Write("renderer/fake_renderer.cfg", instructions);
  }
  // What the renderer recorded: its arguments, then "cwd=" and its folder; empty
  // when it did not run.
  std::vector<std::string> RendererLog() const;

  static std::vector<DialogRecord> Asked(const std::string& kind);
  static std::vector<std::string> Texts(const std::string& kind);
  // Every file under a folder with its bytes (folders as "<dir>").
  static std::map<std::string, std::string> Snapshot(const std::string& dir);
};

// A colour with distinct red, green and blue at every pixel.
uint32_t TestColour(int x, int y);
// Mask red 0, 100 and 255 in turn.
int TestMaskRed(int x, int y);
