// Gadgets: radio groups, client-area geometry, 8-bit texts, items.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>

#include "platform/gui/gui.h"
#include "platform/gui/internal.h"
#include "platform/gui/testing.h"
#include "platform/text.h"

namespace {

// Where the top-left corner of a gadget lies in its window's client area.
QPoint InWindowClient(Gadget* g, Gadget* window) { return g->widget->mapTo(window->client, QPoint(0, 0)); }

class GadgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win = CreateWindow("gadgets", 100, 100, 640, 500, Desktop(), WINDOW_TITLEBAR);
    FlushEvents();
  }
  void TearDown() override {
    FreeGadget(win);
    FlushEvents();
  }
  Gadget* win = nullptr;
};

TEST_F(GadgetTest, RadioClickClearsSiblingsOnlyAndProgramSetTouchesOneButton) {
  Gadget* group = CreatePanel(0, 0, 200, 100, win, PANEL_PLAIN, "");
  Gadget* other_group = CreatePanel(0, 100, 200, 100, win, PANEL_PLAIN, "");
  Gadget* r[3];
  for (int i = 0; i < 3; ++i) r[i] = CreateButton("r" + std::to_string(i), 0, i * 20, 100, 20, group, BUTTON_RADIO);
  Gadget* check = CreateButton("check", 100, 0, 100, 20, group, BUTTON_CHECKBOX);
  Gadget* elsewhere = CreateButton("elsewhere", 0, 0, 100, 20, other_group, BUTTON_RADIO);
  SetButtonState(r[0], 1);
  SetButtonState(check, 1);
  SetButtonState(elsewhere, 1);

  ClickGadget(r[1]);
  EXPECT_EQ(ButtonState(r[0]), 0);
  EXPECT_EQ(ButtonState(r[1]), 1);
  EXPECT_EQ(ButtonState(r[2]), 0);
  EXPECT_EQ(ButtonState(check), 1) << "a check box is no member of the group";
  EXPECT_EQ(ButtonState(elsewhere), 1) << "another parent is another group";

  // A second click keeps it on and still reports.
  ClickGadget(r[1]);
  EXPECT_EQ(ButtonState(r[1]), 1);
  ASSERT_EQ(PollEvent(), EVENT_GADGETACTION);
  EXPECT_EQ(EventSource(), r[1]);
  ASSERT_EQ(PollEvent(), EVENT_GADGETACTION);
  EXPECT_EQ(EventSource(), r[1]);
  EXPECT_EQ(PollEvent(), 0);

  // The program sets one button only: two radios of a group may be on together.
  SetButtonState(r[2], 1);
  EXPECT_EQ(ButtonState(r[1]), 1);
  EXPECT_EQ(ButtonState(r[2]), 1);
  SetButtonState(r[1], 0);
  EXPECT_EQ(ButtonState(r[1]), 0);
  EXPECT_EQ(ButtonState(r[2]), 1);
  EXPECT_EQ(PollEvent(), 0);
}

TEST_F(GadgetTest, CheckBoxClickToggles) {
  Gadget* check = CreateButton("a check box with a long caption", 10, 10, 300, 20, win, BUTTON_CHECKBOX);
  ClickGadget(check);
  EXPECT_EQ(ButtonState(check), 1);
  ClickGadget(check);
  EXPECT_EQ(ButtonState(check), 0);
  EXPECT_EQ(PollEvent(), EVENT_GADGETACTION);
  EXPECT_EQ(PollEvent(), EVENT_GADGETACTION);
  EXPECT_EQ(PollEvent(), 0);
}

TEST_F(GadgetTest, WindowClientAreaIsOuterSizeLessTheFrame) {
  EXPECT_EQ(ClientWidth(win), 634);
  EXPECT_EQ(ClientHeight(win), 471);
  EXPECT_EQ(GadgetWidth(win), 640);
  EXPECT_EQ(GadgetHeight(win), 500);

  // With a menu bar the client area still holds a 640x410 area and a row of buttons
  // at y 420, h 24.
  Gadget* pad = CreateWindow("pad", 0, 0, 645, 495, Desktop(), WINDOW_TITLEBAR | WINDOW_MENU);
  EXPECT_EQ(ClientWidth(pad), 639);
  EXPECT_GE(ClientHeight(pad), 444);
  ASSERT_NE(WindowMenu(pad), nullptr);
  EXPECT_EQ(WindowMenu(win), nullptr);
  FreeGadget(pad);

  EXPECT_EQ(ClientWidth(Desktop()), QGuiApplication::primaryScreen()->availableGeometry().width());
  EXPECT_EQ(GadgetGroup(win), Desktop());
}

TEST_F(GadgetTest, ChildrenSitInTheClientAreaOfGroupBoxesAndTabStrips) {
  Gadget* box = CreatePanel(10, 20, 300, 200, win, PANEL_GROUP, "Caption");
  Gadget* in_box = CreateButton("in box", 5, 7, 50, 20, box, BUTTON_PUSH);
  int caption_h = box->widget->fontMetrics().height();
  EXPECT_LT(ClientWidth(box), 300);
  EXPECT_LE(ClientHeight(box), 200 - caption_h);
  QPoint corner = InWindowClient(in_box, win) - QPoint(5, 7);
  EXPECT_GT(corner.x(), 10);
  EXPECT_GE(corner.y(), 20 + caption_h) << "below the caption";
  // The client area lies inside the frame.
  EXPECT_LE(corner.x() - 10 + ClientWidth(box), 300);
  EXPECT_LE(corner.y() - 20 + ClientHeight(box), 200);
  EXPECT_EQ(GadgetX(in_box), 5);
  EXPECT_EQ(GadgetY(in_box), 7);
  EXPECT_EQ(GadgetGroup(in_box), box);

  Gadget* tabs = CreateTabber(0, 230, 400, 200, win);
  AddGadgetItem(tabs, "one", GADGETITEM_DEFAULT);
  AddGadgetItem(tabs, "two");
  Gadget* page = CreatePanel(0, 0, ClientWidth(tabs), ClientHeight(tabs), tabs, PANEL_PLAIN, "");
  int row_bottom = TabBarOf(tabs)->geometry().bottom();
  QPoint page_corner = InWindowClient(page, win);
  EXPECT_GT(page_corner.y(), 230 + row_bottom) << "below the row of tabs";
  EXPECT_LT(ClientHeight(tabs), 200 - row_bottom);
  EXPECT_LE(ClientWidth(tabs), 400);
  EXPECT_GE(ClientWidth(tabs), 390);
  EXPECT_EQ(SelectedGadgetItem(tabs), 0);
  EXPECT_EQ(CountGadgetItems(tabs), 2);
}

TEST_F(GadgetTest, NestedStripsAndGroupBoxesLeaveRoomForTheStagePages) {
  // Window, step strip, group box with caption, stage strip: the stage pages must be
  // at least 546x244 for the fixed positions of their controls.
  Gadget* steps = CreateTabber(0, 100, ClientWidth(win), ClientHeight(win) - 90, win);
  AddGadgetItem(steps, "Welcome", GADGETITEM_DEFAULT);
  Gadget* box = CreatePanel(5, 5, ClientWidth(steps) - 10, ClientHeight(steps) - 20, steps, PANEL_GROUP,
                            "Input Meshes and  Animation Data");
  Gadget* stages = CreateTabber(5, 19, ClientWidth(box) - 10, ClientHeight(box) - 20, box);
  AddGadgetItem(stages, "Anim Stage 1", GADGETITEM_DEFAULT);
  EXPECT_GE(ClientWidth(stages), 546);
  EXPECT_GE(ClientHeight(stages), 244);
}

TEST_F(GadgetTest, TextsCrossAsLatin1BothWays) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  Gadget* field = CreateTextField(0, 0, 200, 20, win, 0);
  Gadget* label = CreateLabel(all, 0, 30, 200, 20, win, LABEL_PLAIN);
  Gadget* button = CreateButton(all, 0, 60, 200, 20, win, BUTTON_PUSH);
  SetGadgetText(field, all);
  EXPECT_EQ(TextFieldText(field), Replace(Replace(all, "\n", " "), "\r", " ")) << "a field holds one line";
  EXPECT_EQ(GadgetText(label), all);
  EXPECT_EQ(GadgetText(button), all);
  SetGadgetText(win, all);
  EXPECT_EQ(GadgetText(win), all);

  // Longer than Qt's default limit of 32767 characters.
  std::string long_text(40000, 'x');
  SetGadgetText(field, long_text);
  EXPECT_EQ(TextFieldText(field).size(), 40000u);

  // A character beyond Latin-1 typed or pasted by the user becomes "?": its low 8
  // bits would be any byte, CR and LF among them (U+010D is "\r" + 0x100, U+010A
  // "\n" + 0x100). Latin-1 itself stays as it is.
  auto* line = static_cast<QLineEdit*>(field->widget.data());
  line->setText(QStringLiteral("ko\u010Dka \u00E9\u00FF\u20AC"));
  EXPECT_EQ(TextFieldText(field), "ko?ka \xE9\xFF?");
  line->setText(QStringLiteral("walk\u010AFormat=BMP"));
  EXPECT_EQ(TextFieldText(field), "walk?Format=BMP");
}

// What a field shows is what the program gets and saves: a character beyond Latin-1
// turns into "?" as it arrives, typed or pasted; Latin-1 stays as it is.
TEST_F(GadgetTest, TextFieldShowsWhatItGives) {
  Gadget* field = CreateTextField(0, 0, 200, 20, win, 0);
  auto* line = static_cast<QLineEdit*>(field->widget.data());
  FlushEvents();
  PasteText(field, "ko\u010Dka \u00E9t\u00E9 \U0001F600");
  EXPECT_EQ(line->text(), QStringLiteral("ko?ka \u00E9t\u00E9 ?"));
  EXPECT_EQ(TextFieldText(field), "ko?ka \xE9t\xE9 ?");
  EXPECT_EQ(PollEvent(), EVENT_GADGETACTION) << "the paste is the user's edit";

  line->setFocus();
  line->end(false);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u010D"));
  QApplication::sendEvent(line, &key);
  EXPECT_EQ(line->text(), QStringLiteral("ko?ka \u00E9t\u00E9 ??"));
}

// A label is a message, as the progress window's "Saving" line: the file names in it
// read as the file system names them, and the program gets back the bytes it set.
// A window title and a field's text still show one character per byte.
TEST_F(GadgetTest, LabelShowsFileNamesAsTheSystemNamesThem) {
  const std::string saving = "Saving /out/nw\xC3\xBC\xE6\x97\xA5/caf\xE9.png.....";
  Gadget* label = CreateLabel("Please Wait", 0, 0, 300, 20, win, LABEL_PLAIN);
  SetGadgetText(label, saving);
  EXPECT_EQ(static_cast<QLabel*>(label->widget.data())->text().toStdString(),
            "Saving /out/nw\u00FC\u65E5/caf\u00E9.png.....");
  EXPECT_EQ(GadgetText(label), saving);
  Gadget* created = CreateLabel(saving, 0, 30, 300, 20, win, LABEL_PLAIN);
  EXPECT_EQ(static_cast<QLabel*>(created->widget.data())->text(),
            static_cast<QLabel*>(label->widget.data())->text());

  Gadget* field = CreateTextField(0, 60, 300, 20, win, 0);
  SetGadgetText(field, "nw\xC3\xBC");
  SetGadgetText(win, "nw\xC3\xBC");
  EXPECT_EQ(static_cast<QLineEdit*>(field->widget.data())->text(), QStringLiteral("nw\u00C3\u00BC"));
  EXPECT_EQ(win->widget->windowTitle(), QStringLiteral("nw\u00C3\u00BC"));
}

TEST_F(GadgetTest, ComboStartsUnchosenUnlessAnItemIsTheDefault) {
  Gadget* plain = CreateComboBox(0, 0, 100, 20, win);
  AddGadgetItem(plain, "a");
  AddGadgetItem(plain, "b");
  EXPECT_EQ(SelectedGadgetItem(plain), -1);
  Gadget* preset = CreateComboBox(0, 30, 100, 20, win);
  AddGadgetItem(preset, "a");
  AddGadgetItem(preset, "b", GADGETITEM_DEFAULT);
  EXPECT_EQ(SelectedGadgetItem(preset), 1);
  EXPECT_EQ(CountGadgetItems(preset), 2);
}

TEST_F(GadgetTest, HiddenAndDisabledAreTheGadgetsOwnState) {
  Gadget* panel = CreatePanel(0, 0, 100, 100, win, PANEL_PLAIN, "");
  Gadget* button = CreateButton("b", 0, 0, 50, 20, panel, BUTTON_PUSH);
  HideGadget(panel);
  DisableGadget(panel);
  EXPECT_TRUE(GadgetHidden(panel));
  EXPECT_FALSE(GadgetHidden(button));
  EXPECT_TRUE(GadgetDisabled(panel));
  EXPECT_FALSE(GadgetDisabled(button));
  ShowGadget(panel);
  EnableGadget(panel);
  EXPECT_FALSE(GadgetHidden(panel));
  EXPECT_FALSE(GadgetDisabled(panel));
}

TEST_F(GadgetTest, ProgressBarClamps) {
  Gadget* bar = CreateProgBar(0, 0, 100, 10, win);
  const std::pair<double, double> cases[] = {{0.25, 0.25}, {-1.0, 0.0}, {7.0, 1.0}};
  for (auto [given, shown] : cases) {
    UpdateProgBar(bar, given);
    EXPECT_DOUBLE_EQ(ProgBarValue(bar), shown) << given;
  }
}

}  // namespace
