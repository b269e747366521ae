// Loading a script into the text area with coloured comment and section lines, and
// writing the text back.
#include "renderer/Wendlepad/wendlepad.h"

namespace {

struct LineColour {
  int r, g, b;
};

// Comments are blue, section lines red, everything else black; only the first
// character counts.
LineColour ColourOfLine(const std::string& line) {
  if (line.empty()) return {0, 0, 0};
  switch (line[0]) {
    case '#':
    case '\'':
    case ';':
      return {0, 0, 255};
    case '[':
      return {255, 0, 0};
    default:
      return {0, 0, 0};
  }
}

}  // namespace

int readsetfilename(Wendlepad& pad) {
  // A file the editor could not write back is not loaded at all: it must open for
  // writing too.
  StreamPtr file = OpenFile(pad.filename, true, true);
  if (!file) return 0;

  int lineno = 0;
  LockTextArea(pad.scripttext);
  SetTextAreaText(pad.scripttext, "", 0, TEXTAREA_ALL, TEXTAREA_CHARS);
  do {
    const std::string linein = ReadLine(*file);
    AddTextAreaText(pad.scripttext, linein + "\n");
    const LineColour c = ColourOfLine(linein);
    FormatTextAreaText(pad.scripttext, c.r, c.g, c.b, 0, TextAreaChar(pad.scripttext, lineno),
                       static_cast<int>(linein.size()), TEXTAREA_CHARS);
    ++lineno;
  } while (!Eof(*file));
  CloseFile(file);
  UnlockTextArea(pad.scripttext);
  return 1;
}

std::string NameToSaveUnder(const std::string& chosen) {
  // Any "." in the path counts, also one in a folder name.
  return Instr(chosen, ".", 1) == 0 ? chosen + ".vxs" : chosen;
}

bool SaveScriptText(Wendlepad& pad) {
  // A name chosen in the requester becomes the editor's file name only once the
  // text is written under it: after a failed save there is still no name, and the
  // next try asks again rather than repeating a name that cannot be written (a
  // folder, a name too long). A name the editor already had (the command line, File >
  // Open) is kept, so the next try uses it again; the hand-off from VX_creator relies
  // on that.
  std::string target = pad.filename;
  if (target.empty()) {
    const std::string filter = "Vexlarin Script(vxs):vxs;All Files:*";
    // The requester's replace question is about the name that is written, ".vxs"
    // included; a "no" there goes back to it.
    const std::string chosen = RequestFile("Select Filename", filter, true, CurrentDir() + "/", "", NameToSaveUnder);
    if (chosen.empty()) return false;  // cancelled: nothing written, still no name
    target = NameToSaveUnder(chosen);
  }

  // Written exactly as the user left it: LF breaks, one byte per character, nothing
  // added. The file is replaced only when all of it was written; otherwise the old
  // one stays and the editor stays open with the text.
  const std::string linein = TextAreaText(pad.scripttext, 0, TEXTAREA_ALL, TEXTAREA_CHARS);
  StreamPtr file = WriteFile(target);
  if (file) WriteString(*file, linein);
  if (!file || !CloseFile(file)) {
    Notify("Error not saved!", true);
    return false;
  }
  pad.filename = target;
  return true;
}
