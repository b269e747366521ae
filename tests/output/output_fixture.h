// A wizard in a temporary program folder, with helpers for page files, the stand-in
// renderer and the messages the output code shows.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/output/page_images.h"
#include "tests/standins/record_run.h"
#include "tests/support/dialog_log.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/wizard_fixture.h"

// A colour with distinct red, green and blue at every pixel.
uint32_t TestColour(int x, int y);
// Mask red 0, 100 and 255 in turn.
int TestMaskRed(int x, int y);

class OutputTest : public WizardTest {
 protected:
  std::string Pages() const { return PageFolderPath(w); }
  void PutPage(const std::string& name, const std::string& bytes) const {
    folder.Write("renderer/bmp_temp/" + name, bytes);
  }
  // A 24-bit colour page base + ".bmp" with its mask base + "_TMSK.bmp".
  void PutPageWithMask(const std::string& base, int width, int height) const {
    PutPage(base + ".bmp", Bmp24(width, height, TestColour));
    PutPage(base + "_TMSK.bmp", MaskBmp(width, height, TestMaskRed));
  }
  // Runs a builder (BuildPngPages, ExportBmpPages) on the page folder into the
  // destination answered in its folder requester, on a disk that is full once a
  // file has grown to `room` bytes.
  template <class Builder>
  void BuildOnFullDisk(Builder build, const std::string& destination, rlim_t room) {
    QueueDialogAnswer(destination);
    FileSizeLimit full_disk(room);
    build(w, Pages(), "");
  }
  // An empty destination folder under the program folder.
  std::string MakeDestination(const std::string& name = "out") const {
    folder.MakeDir(name);
    return folder / name;
  }
  // The ways an output file cannot be written: a folder in its place, or a read-only
  // file (no write bit, which holds for root too).
  enum class Blocked { ByFolder, ByReadOnlyFile };
  static constexpr Blocked kBlockedWays[] = {Blocked::ByFolder, Blocked::ByReadOnlyFile};
  // A fresh destination folder in which the file `name` is blocked that way.
  std::string MakeBlockedDestination(Blocked how, const std::string& name) const;
  // The stand-in renderer as renderer/Kelmora.exe, with its instructions.
  void InstallRenderer(const std::string& instructions) const {
    folder.InstallStandIn("fake_renderer", "renderer/Kelmora.exe");
    folder.Write("renderer/fake_renderer.cfg", instructions);
  }
  // What the stand-in renderer recorded of its last run (not ran when none).
  static RunRecord RendererRun(const std::string& program_folder) {
    return ReadRunRecord(program_folder + "/renderer/fake_renderer_record.txt");
  }
  RunRecord RendererRun() const { return RendererRun(folder.path()); }

  // Every file under a folder with its bytes (folders as "<dir>").
  static std::map<std::string, std::string> Snapshot(const std::string& dir);
  // The same with each entry's modification time: a file rewritten with its own
  // bytes shows too. What a builder must leave exactly as it was.
  static std::map<std::string, std::string> StateOf(const std::string& dir);
};

