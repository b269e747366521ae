// The toolkit layer: a small procedural GUI and system API, implemented on Qt.
//
// The application code is written against these calls only; no Qt header leaks
// out of platform/. Texts are 8-bit (one character per byte, held in std::string);
// at the Qt boundary they cross as Latin-1 both ways, so any byte survives a load,
// an edit and a save. File names are the bytes the file system uses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// ---------------------------------------------------------------- start-up

// Creates the application object once (QApplication). Safe to call again.
void InitPlatform(int& argc, char** argv);
// The caption of every message box.
void SetAppTitle(const std::string& title);
// The program's arguments as the system split them, the program's own name first.
std::vector<std::string> AppArgs();

// ---------------------------------------------------------------- events

constexpr int EVENT_KEYUP = 0x102;
constexpr int EVENT_TIMERTICK = 0x801;
constexpr int EVENT_GADGETACTION = 0x2001;
constexpr int EVENT_WINDOWCLOSE = 0x4003;
constexpr int EVENT_MENUACTION = 0x8001;
constexpr int KEY_ESCAPE = 27;

struct Gadget;  // any window, control or menu item; owned by the layer
struct Timer;

// Lets the toolkit work until the queue holds an event, takes it and returns its id.
int WaitEvent();
// Takes the next queued event without waiting (the toolkit's pending work is done
// first); returns 0 when there is none.
int PollEvent();
// The current event, the one WaitEvent or PollEvent took last.
int EventID();
Gadget* EventSource();
int EventData();
// Drops every queued event.
void FlushEvents();

// A periodic timer raising EVENT_TIMERTICK; at most one tick waits in the queue.
Timer* CreateTimer(double ticks_per_second);
void FreeTimer(Timer* timer);

// ---------------------------------------------------------------- gadgets

constexpr int WINDOW_TITLEBAR = 1;
constexpr int WINDOW_MENU = 4;

constexpr int PANEL_PLAIN = 0;
constexpr int PANEL_GROUP = 3;

constexpr int BUTTON_PUSH = 1;
constexpr int BUTTON_CHECKBOX = 2;
constexpr int BUTTON_RADIO = 3;
constexpr int BUTTON_CANCEL = 5;

constexpr int LABEL_PLAIN = 0;
constexpr int LABEL_CENTER = 2;
constexpr int LABEL_SUNKENFRAME = 16;

constexpr int GADGETITEM_NORMAL = 0;
constexpr int GADGETITEM_DEFAULT = 1;

constexpr int GRAPHICS_BACKBUFFER = 2;

constexpr int EDGE_CENTERED = 0;
constexpr int EDGE_ALIGNED = 1;
constexpr int EDGE_RELATIVE = 2;

constexpr int STATE_SELECTED = 16;

// Positions are pixels relative to the parent's client area; a window's w and h are
// its outer size (a frame of 3 pixels a side and a 26-pixel title bar, as on the
// platform the layout was drawn for, so a 640x500 window has a 634x471 client area).
Gadget* Desktop();
Gadget* CreateWindow(const std::string& title, int x, int y, int w, int h, Gadget* parent, int style);
Gadget* CreatePanel(int x, int y, int w, int h, Gadget* parent, int style, const std::string& caption);
Gadget* CreateTabber(int x, int y, int w, int h, Gadget* parent);
Gadget* CreateLabel(const std::string& text, int x, int y, int w, int h, Gadget* parent, int style);
Gadget* CreateButton(const std::string& text, int x, int y, int w, int h, Gadget* parent, int style);
Gadget* CreateTextField(int x, int y, int w, int h, Gadget* parent, int style);
Gadget* CreateTextArea(int x, int y, int w, int h, Gadget* parent, int style);
Gadget* CreateComboBox(int x, int y, int w, int h, Gadget* parent);
Gadget* CreateProgBar(int x, int y, int w, int h, Gadget* parent);
Gadget* CreateCanvas(int x, int y, int w, int h, Gadget* parent, int flags);
// Destroys a gadget and everything on it (a program's windows live until it ends;
// tests free theirs).
void FreeGadget(Gadget* g);

// Tab strips and combo boxes.
void AddGadgetItem(Gadget* g, const std::string& text, int flags = GADGETITEM_NORMAL);
int CountGadgetItems(Gadget* g);
int SelectedGadgetItem(Gadget* g);  // -1 when none
void SelectGadgetItem(Gadget* g, int index);

// Text of a window (title), label, button, text field, panel or text area.
void SetGadgetText(Gadget* g, const std::string& text);
std::string GadgetText(Gadget* g);
std::string TextFieldText(Gadget* g);

// Check boxes and radios. SetButtonState changes that one button only.
void SetButtonState(Gadget* g, int state);
int ButtonState(Gadget* g);  // 1 when checked or selected

void EnableGadget(Gadget* g);
void DisableGadget(Gadget* g);
void SetGadgetEnabled(Gadget* g, bool enabled);  // EnableGadget or DisableGadget
bool GadgetDisabled(Gadget* g);
void ShowGadget(Gadget* g);  // a window is also brought to the front
void HideGadget(Gadget* g);
bool GadgetHidden(Gadget* g);  // hidden itself (not through a parent)
void ActivateGadget(Gadget* g);  // keyboard focus; a window comes to the front
void RedrawGadget(Gadget* g);    // repaints at once

int GadgetX(Gadget* g);
int GadgetY(Gadget* g);
int GadgetWidth(Gadget* g);
int GadgetHeight(Gadget* g);
int ClientWidth(Gadget* g);
int ClientHeight(Gadget* g);
Gadget* GadgetGroup(Gadget* g);  // the parent

// Windows of this program are not resizable, so the layout is only recorded.
void SetGadgetLayout(Gadget* g, int left, int right, int top, int bottom);

void UpdateProgBar(Gadget* bar, double value);  // 0.0 to 1.0, clamped
double ProgBarValue(Gadget* bar);

// ---------------------------------------------------------------- text areas

constexpr int TEXTAREA_ALL = -1;
constexpr int TEXTAREA_CHARS = 1;

// Positions and lengths count characters; every line break is one character (LF).
void SetTextAreaText(Gadget* area, const std::string& text, int pos = 0, int length = TEXTAREA_ALL,
                     int units = TEXTAREA_CHARS);
void AddTextAreaText(Gadget* area, const std::string& text);  // appends, adds no break
std::string TextAreaText(Gadget* area, int pos = 0, int length = TEXTAREA_ALL, int units = TEXTAREA_CHARS);
int TextAreaLen(Gadget* area);
int TextAreaChar(Gadget* area, int line);  // position of the start of a 0-based line
void FormatTextAreaText(Gadget* area, int r, int g, int b, int flags, int pos, int length,
                        int units = TEXTAREA_CHARS);
// Colour of the character at pos, as 0xRRGGBB (for checks of the colouring).
int TextAreaCharColor(Gadget* area, int pos);
void SetTextAreaColor(Gadget* area, int r, int g, int b, bool background);
void LockTextArea(Gadget* area);
void UnlockTextArea(Gadget* area);

// ---------------------------------------------------------------- menus

Gadget* WindowMenu(Gadget* window);
// An item whose tag is not 0 raises EVENT_MENUACTION with data = tag when chosen;
// an item with children is a menu of the menu bar.
Gadget* CreateMenu(const std::string& text, int tag, Gadget* parent);
void UpdateWindowMenu(Gadget* window);

// ---------------------------------------------------------------- drawing

struct Image;  // a drawable picture
// Image is complete only inside the layer, so its deleter is defined there; this lets
// std::unique_ptr<Image> be destroyed anywhere.
template <>
struct std::default_delete<Image> {
  void operator()(Image* image) const;
};

std::unique_ptr<Image> LoadImage(const std::string& path);  // nullptr when it cannot be loaded
int ImageWidth(const Image& image);
int ImageHeight(const Image& image);

// Drawing goes to the back buffer of the current canvas; Flip shows it at once.
void SetGraphics(Gadget* canvas);
void SetColor(int r, int g, int b);
// The colour acts as a tint: each channel is multiplied by colour / 255.
void DrawImage(const Image& image, int x, int y);
// y is the top of the text.
void DrawText(const std::string& text, int x, int y);
void Flip();
// The colour shown at (x, y) of a canvas, as 0xAARRGGBB (for checks).
uint32_t CanvasPixel(Gadget* canvas, int x, int y);

// ---------------------------------------------------------------- pixel images

// A non-premultiplied 32-bit image; pixels are ARGB values (alpha in bits 24-31).
struct Pixmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // row-major, top row first
};

// A BMP, through the layer's own decoder, or any other format the toolkit decodes;
// nullptr when it cannot be loaded or leaves a pixel undefined (see README.md).
std::unique_ptr<Pixmap> LoadPixmap(const std::string& path);
std::unique_ptr<Pixmap> CreatePixmap(int width, int height);
inline uint32_t ReadPixel(const Pixmap& p, int x, int y) {
  return p.pixels[static_cast<size_t>(y) * p.width + x];
}
inline void WritePixel(Pixmap& p, int x, int y, uint32_t argb) {
  p.pixels[static_cast<size_t>(y) * p.width + x] = argb;
}
// PNG, 8 bits per channel, RGBA, not interlaced, zlib level 0 to 9 (clamped).
// False when the file cannot be written or libpng reports an error.
bool SavePixmapPNG(const Pixmap& p, const std::string& path, int level);

// ---------------------------------------------------------------- requesters

// Turns the path chosen in a save requester into the name that will be written.
using SaveNameRule = std::string (*)(const std::string& chosen);

// Filter: "description:ext,ext;description:ext" ("*" for every file).
// Result: the chosen path, or "" when cancelled. A save requester adds "." + suffix
// to a typed file name without a "." (when a default suffix is given), and asks one
// question before it returns: whether the existing file under the name that is
// written (`written_name` of the chosen path, or the chosen path itself) may be
// replaced. "No", and Enter, go back to the requester; only its own Cancel cancels.
// The question names that file as the requester names files, with its full path
// when it lies in another folder than the chosen path. A name too long for its
// folder is returned all the same: the save under it fails and can say so.
std::string RequestFile(const std::string& title, const std::string& filter, bool save,
                        const std::string& start_path, const std::string& default_suffix = "",
                        SaveNameRule written_name = nullptr);
std::string RequestDir(const std::string& title, const std::string& start_path);
bool RequestColor(int r, int g, int b);
int RequestedRed();
int RequestedGreen();
int RequestedBlue();
// Modal, topmost message boxes captioned with the application title.
void Notify(const std::string& text, bool serious = false);
int Confirm(const std::string& text, bool serious = false);  // OK 1, Cancel 0
int Proceed(const std::string& text, bool serious = false);  // Yes 1, No 0, Cancel -1
void OpenURL(const std::string& address);

// ---------------------------------------------------------------- files

struct Stream;  // an open file; closed by CloseFile or when destroyed
struct StreamCloser {
  void operator()(Stream* s) const;
};
using StreamPtr = std::unique_ptr<Stream, StreamCloser>;

// nullptr when it cannot be opened. The open never waits: a FIFO that no one writes
// reads as empty; once open, reads wait for data as usual.
StreamPtr ReadFile(const std::string& path);
// Creates or rewrites a file, as a whole. Until CloseFile succeeds, and for ever when
// a write or the close fails or the stream is dropped without CloseFile, the path
// names the old file, untouched; a failed close leaves errno at its first failure.
// A save changes the file's content and nothing else: its owner, group, mode, ACL and
// other extended attributes, its inode and its other names stay. The new content
// goes to a new file beside it that is renamed over it when that new file reads back
// exactly like the old one but for its content, the file has one name, and this user
// may rename over it (not another user's file in a sticky folder); otherwise the
// stream holds all of it, and the close writes it into the file itself (which must
// open for reading too), with its space reserved first and the old bytes put back
// when anything fails. A new file that others could open as it was created never
// receives a byte. Where no file stood at the start, the new one takes the name only
// if it is still free then; where one stood, the close fails (ESTALE) unless it
// still does (and, to be replaced by a new file, under no other name), and takes its
// attributes as they are then. Every link on the path is followed
// as the system follows it, with the system's protection of shared folders: a chain
// longer than the system follows fails with ELOOP, and, in a sticky folder that
// others may write, a link that belongs neither to this user nor to the folder's
// owner is not followed (EACCES). A link at the end stays a link.
// Fails at once, writing nothing, for a folder, a device, a read-only file, a file
// this user may not write and a missing folder.
StreamPtr WriteFile(const std::string& path);
// Both: an existing file only, neither created nor emptied; fails for a read-only
// file, a folder, or anything else that is no regular file (never waiting for a
// FIFO's other end).
StreamPtr OpenFile(const std::string& path, bool readable, bool writeable);
// Closes; false when a write or the close failed (after WriteFile: when the new
// file was not put in place).
bool CloseFile(StreamPtr& stream);
bool Eof(Stream& stream);
// A line ends at LF, at a NUL byte or at the end of the file; every CR is dropped.
std::string ReadLine(Stream& stream);
void WriteLine(Stream& stream, const std::string& line);  // adds CR LF
void WriteString(Stream& stream, const std::string& text);
size_t ReadBytes(Stream& stream, char* buffer, size_t count);
size_t WriteBytes(Stream& stream, const char* buffer, size_t count);
bool StreamFailed(Stream& stream);  // a read or write went wrong

constexpr int FILETYPE_NONE = 0;
constexpr int FILETYPE_FILE = 1;
constexpr int FILETYPE_DIR = 2;
int FileType(const std::string& path);
// Whether both paths name one existing file or folder (through links or other
// spellings of the path).
bool SameFile(const std::string& a, const std::string& b);
// Whether OpenFile(path, readable, writeable) succeeds; the file is closed at once.
bool FileOpens(const std::string& path, bool readable, bool writeable);
// A regular file that this user may read and execute (a native program, or a script
// with a "#!" line).
bool IsExecutableFile(const std::string& path);
bool CreateDir(const std::string& path);  // not recursive
bool DeleteFile(const std::string& path);  // fails quietly on a folder or nothing
// Entry names in the system's order, "." and ".." included; empty when the folder
// cannot be listed.
std::vector<std::string> ListDir(const std::string& path);
std::string CurrentDir();  // "/" separators, no trailing "/"
bool ChangeDir(const std::string& path);
std::string AppDir();  // folder of the running executable, no trailing "/"

// Runs a program (by path) with an argument list, never through a shell. It inherits
// the current folder; the call waits without a time limit. Exit code, or -1 when it
// cannot be started or did not end normally.
int RunProgram(const std::string& program, const std::vector<std::string>& args);

// ---------------------------------------------------------------- text

std::string Lower(const std::string& s);  // A to Z only
std::string Upper(const std::string& s);  // a to z only
std::string Trim(const std::string& s);   // codes below 33 at both ends
// 1-based position of sub in s from start, 0 when absent.
int Instr(const std::string& s, const std::string& sub, int start = 1);
std::string Replace(const std::string& s, const std::string& from, const std::string& to);
// The text as one line, as a text field holds it: each line break (CR LF, CR or LF)
// becomes one blank, and so does a NUL, which ends a line of a file read back too.
std::string OneLine(const std::string& s);
// Leading blanks, an optional sign, then "%" binary, "$" hexadecimal or decimal
// digits; stops at the first other character; wraps in 32 bits; no digits gives 0.
int32_t ToInt(const std::string& s);
