// The wizard's event loop, the output image size display and the exit sequence.
#include "creator/wizard/main_loop.h"

#include <cstdint>

#include "creator/wizard/dispatcher.h"
#include "creator/wizard/frame.h"
#include "creator/wizard/script_files.h"
#include "platform/platform.h"

namespace {

// 32-bit signed arithmetic that wraps around instead of overflowing.
int32_t WrapMul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
int32_t WrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

int32_t FieldNumber(Gadget* field) { return ToInt(TextFieldText(field)); }

// The folder memory, rewritten at every close of the main window; a file that cannot
// be written is skipped without a word.
void WriteFolderMemory(const Wizard& w) {
  StreamPtr file = WriteFile(w.program_folder + "/dirs.tmp");
  if (!file) return;
  WriteLine(*file, w.dir_input);
  WriteLine(*file, w.dir_output);
  WriteLine(*file, w.dir_scripts);
  WriteLine(*file, std::to_string(w.tooltips_off));
  CloseFile(file);
}

}  // namespace

std::string OutputImageSizeText(const Wizard& w) {
  const int32_t footer = ButtonState(w.chk_footer) ? 20 : 0;
  const int32_t width = WrapMul(FieldNumber(w.txt_sprite_w), FieldNumber(w.txt_table_cols));
  const int32_t height = WrapAdd(WrapMul(FieldNumber(w.txt_sprite_h), FieldNumber(w.txt_table_rows)), footer);
  return std::to_string(width) + "x" + std::to_string(height);
}

bool RunExitSequence(Wizard& w) {
  WriteFolderMemory(w);
  switch (Proceed("Save Before Exit?", false)) {
    case 1:
      // A save the user asked for that could not be written keeps the wizard open,
      // so the job is not lost; the message has named the file.
      return ApplyScriptSaveRule(w, false) == SaveOutcome::Failed;
    case 0:
      return false;
    default:
      return true;
  }
}

bool HandleWizardEvent(Wizard& w, int event_id) {
  if (event_id == EVENT_GADGETACTION) {
    DoWizardAction(w);
  } else if (event_id == EVENT_WINDOWCLOSE) {
    if (EventSource() == w.win_main) {
      if (!RunExitSequence(w)) return false;
    } else {
      HideGadget(w.win_builder);
    }
  }
  if (w.txt_image_size) SetGadgetText(w.txt_image_size, OutputImageSizeText(w));
  AnimateCanvases(w);
  return true;
}

void RunEventLoop(Wizard& w) {
  for (;;) {
    AnimateCanvases(w);
    if (!HandleWizardEvent(w, WaitEvent())) return;
  }
}
