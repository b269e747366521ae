// File and colour requesters of the wizard's buttons.
#include "creator/wizard/pickers.h"

#include "creator/script/split_field.h"
#include "creator/wizard/steps.h"
#include "platform/platform.h"

namespace {

// The requester opens in dir_input. An empty path counts as a cancel and leaves the field and
// folder alone; otherwise the chosen file's folder becomes the next starting folder, and that
// stage's panel is shown alone with the field focused.
void RequestFileInto(Wizard& w, int stage, Gadget* field, const std::string& title, const std::string& filter) {
  const std::string path = RequestFile(title, filter, false, w.dir_input + "/");
  if (path.empty()) return;
  w.dir_input = ExtractFolder(path);
  SetGadgetText(field, path);
  ActivateGadget(field);
  ShowStage(w, stage);
}

std::string ColourText(int r, int g, int b) {
  return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
}

}  // namespace

void RequestMeshFile(Wizard& w, int stage) {
  RequestFileInto(w, stage, w.txt_mesh[stage], "Select mesh file to open",
                  "Mesh Files(X(v7!),b3d,3ds,md2):x,b3d,3ds,md2;");
}

void RequestTextureFile(Wizard& w, int stage) {
  RequestFileInto(w, stage, w.txt_tex2[stage], "Select texture file to open",
                  "Texture Files(bmp,dds,jpg,pcx,png,tga):bmp,dds,jpg,pcx,png,tga;");
}

void PickColourText(Gadget* field) {
  // A missing field reads "NULL", which counts 0 like any text without a number.
  const std::string text = TextFieldText(field);
  // Fields 1 to 3 of "r,g,b" preset the requester, e.g. "255,128,0" gives 255, 128, 0. The field
  // is rewritten only when the requester reports a chosen colour.
  if (!RequestColor(ToInt(SplitField(text, 1, ",")), ToInt(SplitField(text, 2, ",")), ToInt(SplitField(text, 3, ","))))
    return;
  SetGadgetText(field, ColourText(RequestedRed(), RequestedGreen(), RequestedBlue()));
}

void PickBackgroundColour(Wizard& w) {
  // The same rule with three separate fields, e.g. the start texts 0, 0, 255.
  if (!RequestColor(ToInt(TextFieldText(w.txt_bg_r)), ToInt(TextFieldText(w.txt_bg_g)), ToInt(TextFieldText(w.txt_bg_b))))
    return;
  SetGadgetText(w.txt_bg_r, std::to_string(RequestedRed()));
  SetGadgetText(w.txt_bg_g, std::to_string(RequestedGreen()));
  SetGadgetText(w.txt_bg_b, std::to_string(RequestedBlue()));
}
