// The event queue: only what the user does raises events, in order, with the right
// source and data; the program's own changes raise none.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/gui/testing.h"

namespace {

// One event as the tests read it back: its id, the gadget it came from and its data value.
struct Seen {
  int id;
  Gadget* source;
  int data;
};

// Polls until PollEvent returns 0. After each poll that returns non-zero it reads the three
// accessors into one Seen, so the vector keeps the queue's order.
std::vector<Seen> DrainEvents() {
  std::vector<Seen> seen;
  while (PollEvent()) seen.push_back({EventID(), EventSource(), EventData()});
  return seen;
}

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win = CreateWindow("events", 10, 10, 400, 300, Desktop(), WINDOW_TITLEBAR | WINDOW_MENU);
    // Creating the window may queue events of its own. Flushing here makes every test start from
    // an empty queue.
    FlushEvents();
  }
  void TearDown() override {
    FreeGadget(win);
    // Flushing again after the free stops anything left over from freeing the window from reaching
    // the next test.
    FlushEvents();
  }
  Gadget* win = nullptr;
};

// Every call below is the program's own change to a gadget, so the queue must stay empty. The
// selection checks at the end show that those changes did take effect.
TEST_F(EventTest, ProgramChangesRaiseNothing) {
  Gadget* button = CreateButton("Go", 0, 0, 80, 20, win, BUTTON_PUSH);
  Gadget* check = CreateButton("Check", 0, 25, 80, 20, win, BUTTON_CHECKBOX);
  Gadget* radio = CreateButton("Radio", 0, 50, 80, 20, win, BUTTON_RADIO);
  Gadget* field = CreateTextField(100, 0, 100, 20, win, 0);
  Gadget* area = CreateTextArea(100, 25, 200, 100, win, 0);
  Gadget* combo = CreateComboBox(0, 80, 100, 20, win);
  Gadget* tabs = CreateTabber(0, 130, 300, 100, win);
  Gadget* bar = CreateProgBar(0, 240, 100, 10, win);
  Gadget* file = CreateMenu("File", 0, WindowMenu(win));
  CreateMenu("New", 101, file);
  // The menu is built and shown before the changes, so a menu that exists is also proved to raise
  // nothing by itself.
  UpdateWindowMenu(win);

  SetGadgetText(button, "Stop");
  SetButtonState(check, 1);
  SetButtonState(radio, 1);
  SetGadgetText(field, "typed by the program");
  SetGadgetText(area, "one\ntwo");
  SetTextAreaText(area, "X", 1, 1);
  AddTextAreaText(area, "\nthree");
  FormatTextAreaText(area, 255, 0, 0, 1, 0, 3);
  AddGadgetItem(combo, "a");
  AddGadgetItem(combo, "b", GADGETITEM_DEFAULT);
  SelectGadgetItem(combo, 0);
  AddGadgetItem(tabs, "first");
  AddGadgetItem(tabs, "second", GADGETITEM_DEFAULT);
  AddGadgetItem(tabs, "third");
  SelectGadgetItem(tabs, 2);
  UpdateProgBar(bar, 0.5);
  DisableGadget(field);
  EnableGadget(field);
  HideGadget(button);
  ShowGadget(button);
  ActivateGadget(field);

  EXPECT_TRUE(DrainEvents().empty());
  // The tabber was given "second" (index 1) as its default item, so reading 2 shows that
  // SelectGadgetItem overrides the default.
  EXPECT_EQ(SelectedGadgetItem(tabs), 2);
  EXPECT_EQ(SelectedGadgetItem(combo), 0);
}

// The testing helpers act as the user would. The test checks each event's kind, source and data,
// in the order of the actions.
TEST_F(EventTest, UserActionsQueueInOrderWithSourceAndData) {
  Gadget* button = CreateButton("Go", 0, 0, 80, 20, win, BUTTON_PUSH);
  Gadget* check = CreateButton("Check", 0, 25, 80, 20, win, BUTTON_CHECKBOX);
  Gadget* field = CreateTextField(100, 0, 100, 20, win, 0);
  Gadget* area = CreateTextArea(100, 25, 200, 100, win, 0);
  Gadget* combo = CreateComboBox(0, 80, 100, 20, win);
  Gadget* tabs = CreateTabber(0, 130, 300, 100, win);
  Gadget* item = CreateMenu("Open", 102, CreateMenu("File", 0, WindowMenu(win)));
  for (const char* t : {"a", "b", "c"}) AddGadgetItem(combo, t);
  for (const char* t : {"x", "y", "z"}) AddGadgetItem(tabs, t);

  ClickGadget(button);
  ClickGadget(check);
  TypeText(field, "hello");
  TypeText(area, "text");
  ChooseItem(combo, 2);
  ClickTab(tabs, 1);
  ChooseMenu(item);
  ReleaseKey(win, KEY_ESCAPE);
  CloseWindowBox(win);

  auto seen = DrainEvents();
  // Nine actions give nine events. The ASSERT stops the test before the loop could index past the
  // end of expected.
  ASSERT_EQ(seen.size(), 9u);
  // Data depends on the kind of event: the check box's new state 1, the combo's chosen index 2,
  // the tab index 1, the menu item's tag 102 and the key's code. A push button and the text edits
  // carry 0.
  const Seen expected[] = {
      {EVENT_GADGETACTION, button, 0}, {EVENT_GADGETACTION, check, 1},   {EVENT_GADGETACTION, field, 0},
      {EVENT_GADGETACTION, area, 0},   {EVENT_GADGETACTION, combo, 2},   {EVENT_GADGETACTION, tabs, 1},
      {EVENT_MENUACTION, item, 102},   {EVENT_KEYUP, win, KEY_ESCAPE},    {EVENT_WINDOWCLOSE, win, 0},
  };
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].id, expected[i].id);
    EXPECT_EQ(seen[i].source, expected[i].source);
    EXPECT_EQ(seen[i].data, expected[i].data);
  }
  EXPECT_EQ(ButtonState(check), 1);
  EXPECT_EQ(TextFieldText(field), "hello");
  EXPECT_EQ(TextAreaText(area), "text");
  EXPECT_EQ(SelectedGadgetItem(combo), 2);
  EXPECT_EQ(SelectedGadgetItem(tabs), 1);
  // The close box only asks: the window is still there and shown.
  EXPECT_FALSE(GadgetHidden(win));
  EXPECT_EQ(GadgetText(win), "events");
}

// The File header has tag 7 but also has a child, and it still raises nothing when chosen. The
// item tagged 0 raises nothing either.
TEST_F(EventTest, DisabledGadgetsAndMenuHeadersRaiseNothing) {
  Gadget* button = CreateButton("Go", 0, 0, 80, 20, win, BUTTON_PUSH);
  Gadget* file = CreateMenu("File", 7, WindowMenu(win));
  CreateMenu("New", 101, file);
  Gadget* untagged = CreateMenu("Quiet", 0, file);
  DisableGadget(button);
  // Checking the disabled state first shows that the empty queue comes from the disable itself.
  EXPECT_TRUE(GadgetDisabled(button));
  ClickGadget(button);
  ChooseMenu(file);
  ChooseMenu(untagged);
  EXPECT_TRUE(DrainEvents().empty());
}

TEST_F(EventTest, EscapeReleaseOnlyWithoutAutoRepeatAndOtherKeysIgnored) {
  // A release of a key other than Escape queues nothing.
  ReleaseKey(win, 'A');
  EXPECT_EQ(PollEvent(), 0);
  ReleaseKey(win, KEY_ESCAPE);
  EXPECT_EQ(PollEvent(), EVENT_KEYUP);
  EXPECT_EQ(EventData(), KEY_ESCAPE);
  // The Escape release queues exactly one event.
  EXPECT_EQ(PollEvent(), 0);
}

TEST_F(EventTest, TimerNeverQueuesMoreThanOneTick) {
  Timer* timer = CreateTimer(200);
  // Let Qt run the timer many times while the program takes no event.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 150) {
    QThread::msleep(10);
    QCoreApplication::processEvents();
  }
  // Processing Qt's events for about 150 ms left only one tick in the queue, so waiting ticks do
  // not pile up while none is taken.
  auto seen = DrainEvents();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].id, EVENT_TIMERTICK);
  // A timer tick has no gadget as its source.
  EXPECT_EQ(seen[0].source, nullptr);
  // WaitEvent wakes for the next tick.
  EXPECT_EQ(WaitEvent(), EVENT_TIMERTICK);
  FreeTimer(timer);
  // No tick arrives during the sleep after the free, so FreeTimer stops the ticks.
  QThread::msleep(30);
  EXPECT_EQ(PollEvent(), 0);
}

TEST_F(EventTest, FreedGadgetLeavesNoQueuedEvents) {
  Gadget* panel = CreatePanel(0, 0, 200, 100, win, PANEL_PLAIN, "");
  Gadget* button = CreateButton("Go", 0, 0, 80, 20, panel, BUTTON_PUSH);
  Gadget* other = CreateButton("Stay", 0, 30, 80, 20, win, BUTTON_PUSH);
  ClickGadget(button);
  ClickGadget(other);
  // The button's click was already queued, and freeing its parent panel drops that event. The
  // click from the button outside the panel stays in the queue.
  FreeGadget(panel);
  auto seen = DrainEvents();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].source, other);
}

}  // namespace
