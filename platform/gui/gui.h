// The gui room of the toolkit layer: windows and controls on Qt Widgets; it uses the
// image and files rooms and the text rules. Start-up, one event queue, gadgets, text
// areas, menus, canvases, requesters and message boxes. No Qt header leaks out of it.
// Texts are 8-bit (one character per byte, held in std::string); at the Qt boundary
// they cross as Latin-1 both ways, so any byte survives a load, an edit and a save.
// Messages, which the user only reads (message boxes and labels), name files as the
// file system names them: each valid UTF-8 sequence shows as the character it encodes,
// every other byte as its Latin-1 character, so a name typed into a field reads as typed.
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

// Text of a window (title), label, button, text field, panel or text area. A label
// shows its text as a message (see above); GadgetText gives back the bytes set.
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
// What the program puts into a text area raises no event and is no undo step: it
// empties the undo history. A NUL in it becomes a blank, as a pasted one does, since
// a line read back would end there.
void SetTextAreaText(Gadget* area, const std::string& text, int pos = 0, int length = TEXTAREA_ALL,
                     int units = TEXTAREA_CHARS);
void AddTextAreaText(Gadget* area, const std::string& text);  // appends, adds no break
std::string TextAreaText(Gadget* area, int pos = 0, int length = TEXTAREA_ALL, int units = TEXTAREA_CHARS);
int TextAreaLen(Gadget* area);
int TextAreaChar(Gadget* area, int line);  // position of the start of a 0-based line
// Colours a range, bold with flags 1 and italic with flags 2. The text stays, but like
// any change the program makes, it empties the undo history.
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
// Modal, topmost message boxes captioned with the application title; their text is a
// message (see above), with the file names in it as the file system names them.
void Notify(const std::string& text, bool serious = false);
int Confirm(const std::string& text, bool serious = false);  // OK 1, Cancel 0
int Proceed(const std::string& text, bool serious = false);  // Yes 1, No 0, Cancel -1
void OpenURL(const std::string& address);
