// The output image size shown after every event: sprite size times table size, plus
// 20 pixels for the footer, in wrapping 32-bit arithmetic.
#include <gtest/gtest.h>

#include "tests/support/wizard_fixture.h"
#include "tests/wizard/drive.h"

namespace {

// The output step is shown first, so the size field is on the visible page.
class ImageSizeTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    ChooseTab(w, w.tab_steps, kOutputTab);
  }
  std::string Shown() { return TextFieldText(w.txt_image_size); }
};

// The fixture's wizard is freed so that a fresh one can be checked before it has handled any
// event.
TEST_F(ImageSizeTest, EmptyUntilTheFirstEventThenTheStartSize) {
  FreeWizard(w);
  Wizard fresh;
  ASSERT_TRUE(StartWizard(fresh, folder.path()));
  EXPECT_EQ(TextFieldText(fresh.txt_image_size), "");
  // A timer tick is an event like any other.
  while (WaitEvent() != EVENT_TIMERTICK) {
  }
  // The start size, 640x660, is 128-pixel sprites in a 5-by-5 table, plus 20 for the footer.
  EXPECT_TRUE(HandleWizardEvent(fresh, EVENT_TIMERTICK));
  EXPECT_EQ(TextFieldText(fresh.txt_image_size), "640x660");
  FreeWizard(fresh);
}

// One typing case: its name for the test, the wizard field it types into, the text typed, and the
// size then shown.
struct SizeCase {
  const char* name;
  Gadget* Wizard::*field;
  std::string typed;
  std::string shown;
};

class ImageSizeRuleTest : public ImageSizeTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ImageSizeRuleTest, FollowsTyping) {
  const SizeCase& c = GetParam();
  EXPECT_TRUE(Type(w, w.*c.field, c.typed));
  EXPECT_EQ(Shown(), c.shown);
}

// Worked against the start values (128 by 128 sprites, 5 by 5 table, footer 20): " 64" gives 64*5
// = 320; "5.5" counts as 5; "$10" is 16 columns, giving 2048; "%11" is 3, giving 384; -10*5+20 =
// -30; 500000000*5 wraps to -1794967296; and an empty row count gives 0*128+20 = 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageSizeRuleTest,
    ::testing::Values(SizeCase{"NoNumber", &Wizard::txt_sprite_w, "abc", "0x660"},
                      SizeCase{"LeadingBlank", &Wizard::txt_sprite_w, " 64", "320x660"},
                      SizeCase{"Fraction", &Wizard::txt_table_cols, "5.5", "640x660"},
                      SizeCase{"Negative", &Wizard::txt_sprite_h, "-10", "640x-30"},
                      SizeCase{"MoreRows", &Wizard::txt_table_rows, "10", "640x1300"},
                      SizeCase{"Hexadecimal", &Wizard::txt_table_cols, "$10", "2048x660"},
                      SizeCase{"Binary", &Wizard::txt_table_cols, "%11", "384x660"},
                      SizeCase{"WrapsAround", &Wizard::txt_sprite_w, "500000000", "-1794967296x660"},
                      SizeCase{"Empty", &Wizard::txt_table_rows, "", "640x20"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageSizeTest, FooterOffTakesTwentyPixelsAway) {
  // A footer switched off takes away its 20 pixels and disables the footer text field; a second
  // click restores both.
  EXPECT_TRUE(Click(w, w.chk_footer));
  EXPECT_EQ(Shown(), "640x640");
  EXPECT_TRUE(GadgetDisabled(w.txt_footer));
  EXPECT_TRUE(Click(w, w.chk_footer));
  EXPECT_EQ(Shown(), "640x660");
}

TEST_F(ImageSizeTest, BothFactorsWrapIn32Bits) {
  // 65536*65536 is 2^32, which wraps to 0, leaving only the footer's 20.
  Type(w, w.txt_sprite_h, "65536");
  Type(w, w.txt_table_rows, "65536");
  EXPECT_EQ(Shown(), "640x20") << "65536 * 65536 wraps to 0";
  Type(w, w.txt_sprite_h, "2147483647");
  Type(w, w.txt_table_rows, "1");
  EXPECT_EQ(Shown(), "640x-2147483629") << "the footer's 20 wraps past the largest number";
}

}  // namespace
