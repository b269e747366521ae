// The reader on every kind of bad file: it never crashes or hangs, and it leaves
// every control within its allowed values.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <random>

#include "creator/script/script_reader.h"
#include "platform/testing.h"
#include "tests/script/script_test_support.h"
#include "tests/support/wizard_fixture.h"

namespace {

using namespace std::string_literals;
using ScriptBadInput = WizardTest;

int CountOn(std::initializer_list<Gadget*> group) {
  int n = 0;
  // Any nonzero state counts as on.
  for (Gadget* g : group) n += ButtonState(g) != 0;
  return n;
}

// Combo boxes within their items; each radio group with exactly one selected radio.
void ExpectControlsWithinBounds(Wizard& w, const std::string& what) {
  for (int i = 0; i < kStageCount; ++i) {
    // The selected index must lie inside the combo's items, so a negative index fails as well as
    // one past the end.
    int blend = SelectedGadgetItem(w.cmb_blend[i]);
    int texblend = SelectedGadgetItem(w.cmb_texblend[i]);
    EXPECT_TRUE(blend >= 0 && blend < CountGadgetItems(w.cmb_blend[i])) << what << " stage " << i;
    EXPECT_TRUE(texblend >= 0 && texblend < CountGadgetItems(w.cmb_texblend[i])) << what << " stage " << i;
  }
  EXPECT_EQ(CountOn({w.opt_16bit, w.opt_32bit}), 1) << what;
  EXPECT_EQ(CountOn({w.opt_png, w.opt_bmp}), 1) << what;
  EXPECT_EQ(CountOn({w.opt_pages_none, w.opt_pages_by_angle}), 1) << what;
  // The custom radio and the preset radios form one group, so their states are summed together.
  int elevation = ButtonState(w.opt_custom_elevation);
  for (Gadget* radio : w.opt_elevation) elevation += ButtonState(radio);
  EXPECT_EQ(elevation, 1) << what;
}

struct BadCase {
  std::string name;
  // The file content is built only when the test runs, so the megabyte inputs exist one at a time.
  std::function<std::string()> bytes;
  std::function<void(Wizard&)> check;  // beyond the bounds; may be empty
};

// gtest prints a parameter through PrintTo; printing only the name keeps megabytes of bytes out of
// the failure output.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

std::vector<BadCase> BadCases() {
  // NUL bytes end lines, so "ab\0cd" yields the prefix "ab". Bytes before "?VXS" fail the header
  // check, so the byte-order mark case leaves PNG selected.
  return {
      {"empty", [] { return std::string(); }, nullptr},
      {"binary",
       [] {
         // Fixed seeds give the same random file on every run, so a failure repeats.
         std::mt19937 random(7);
         std::string bytes(64 * 1024, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         return bytes;
       },
       nullptr},
      {"binary after the header",
       [] {
         std::mt19937 random(8);
         std::string bytes(64 * 1024, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         // A valid header comes first so that the reader gets past the header check and into the
         // random bytes.
         return "?VXS\r\n" + bytes;
       },
       nullptr},
      {"byte-order mark", [] { return std::string("\xEF\xBB\xBF?VXS\r\n[OUTPUT]\r\nFormat=BMP\r\n"); },
       [](Wizard& w) { EXPECT_EQ(ButtonState(w.opt_png), 1); }},
      {"NUL bytes end lines",
       [] { return "?VXS\0junk\n[OUTPUT]\nFilenamePrefix=ab\0cd\n\0\0[/OUTPUT]\n"s; },
       [](Wizard& w) { EXPECT_EQ(TextFieldText(w.txt_prefix), "ab"); }},
      {"lines of a megabyte",
       [] {
         // The file holds a megabyte value, a megabyte line of only '=', a megabyte light key and
         // a closing run of '[' with no line end.
         return "?VXS\r\n[OUTPUT]\r\nFilenamePrefix=" + std::string(1 << 20, 'x') + "\r\n" +
                std::string(1 << 20, '=') + "\r\n[/OUTPUT]\r\n[LIGHTS]\r\n" + std::string(1 << 20, 'L') +
                "=1\r\n[/LIGHTS]\r\n" + std::string(1 << 20, '[');
       },
       [](Wizard& w) {
         EXPECT_EQ(TextFieldText(w.txt_prefix), std::string(1 << 20, 'x'));
         // The light line is 2^20 letters plus "=1", and the area adds one line end, giving (1 <<
         // 20) + 3.
         EXPECT_EQ(TextAreaLen(w.txt_lights), (1 << 20) + 3);
       }},
      {"a thousand sections",
       [] {
         // Section i sets stage i % 10, so the last block read for stage 9 is i = 999 with "m999".
         // The lights area holds only the last [LIGHTS] section's line.
         std::string all = "?VXS\n";
         for (int i = 0; i < 1000; ++i)
           all += "[MESH" + std::to_string(i % 10) + "]\nFilename=m" + std::to_string(i) + "\n[/MESH" +
                  std::to_string(i % 10) + "]\n[LIGHTS]\nLight=" + std::to_string(i) +
                  "\n[/LIGHTS]\n[RENDERER]\nTextureFilter=.t" + std::to_string(i % 7) + ",2\n[/RENDERER]\n";
         return all;
       },
       [](Wizard& w) {
         EXPECT_EQ(TextFieldText(w.txt_mesh[9]), "m999");
         EXPECT_EQ(TextAreaText(w.txt_lights), "Light=999\n");
       }},
      {"unclosed blocks",
       [] { return std::string("?VXS\n[MESH2]\nFilename=a\n[PROJECT]\nAdvanced=5\n[LIGHTS]\nLight=1\n"); },
       [](Wizard& w) {
         // [MESH2] is never closed, so the lines after it stay in that block: Filename still lands
         // in stage 2, but "Advanced=5" does not reach advanced_mode.
         EXPECT_EQ(TextFieldText(w.txt_mesh[2]), "a");
         EXPECT_EQ(w.advanced_mode, 0);
       }},
      {"keys without values",
       [] {
         // Keys without "=" read as empty values, and each control falls to the first item or the
         // default shown in the check.
         return CrLf({"?VXS", "[MESH0]", "Filename", "Blend", "TextureBlend", "Frames", "FX", "[/MESH0]",
                      "[CAMERA]", "Elevation", "CheckedOrbits", "[/CAMERA]", "[OUTPUT]", "SpriteTable=",
                      "FilenameMode", "Format", "[/OUTPUT]", "[HARDWARE]", "VideoMode", "[/HARDWARE]"});
       },
       [](Wizard& w) {
         EXPECT_EQ(TextFieldText(w.txt_mesh[0]), "");
         EXPECT_EQ(SelectedGadgetItem(w.cmb_blend[0]), 0);
         EXPECT_EQ(SelectedGadgetItem(w.cmb_texblend[0]), 0);
         EXPECT_EQ(TextFieldText(w.txt_anim_seq[0]), "");
         EXPECT_EQ(w.camera_elevation, 0);
         EXPECT_EQ(ButtonState(w.opt_elevation[0]), 1);
         EXPECT_EQ(TextFieldText(w.txt_sprite_w), "");
         EXPECT_EQ(ButtonState(w.opt_pages_none), 1);
         EXPECT_EQ(ButtonState(w.opt_png), 1);
         EXPECT_EQ(ButtonState(w.opt_32bit), 1);
       }},
      {"MESH10 opens nothing",
       [] { return CrLf({"?VXS", "[MESH10]", "Filename=ten", "[/MESH10]", "[MESH-1]", "Filename=minus"}); },
       [](Wizard& w) {
         // Neither "[MESH10]" nor "[MESH-1]" opens a stage, so every mesh field keeps its start
         // text.
         for (Gadget* g : w.txt_mesh) EXPECT_EQ(TextFieldText(g), "Click .. to browse ===>");
       }},
      {"numbers overflowing 32 bits",
       [] {
         // Values wrap in 32 bits. 99999999999 minus 23 * 2^32 is 1215752191, and 4294967336 is
         // 2^32 + 40, which gives 40. Since 40 is no preset, the custom radio takes it and the
         // field is rewritten to "40".
         return CrLf({"?VXS", "[PROJECT]", "Advanced=99999999999", "[/PROJECT]", "[CAMERA]",
                      "Elevation=4294967336", "[/CAMERA]", "[MESH0]", "Blend=-2147483648", "TextureBlend=2147483647",
                      "UseUV2=4294967296", "[/MESH0]"});
       },
       [](Wizard& w) {
         EXPECT_EQ(w.advanced_mode, 1215752191);  // 99999999999 wrapped in 32 bits
         EXPECT_EQ(w.camera_elevation, 40);
         EXPECT_EQ(TextFieldText(w.txt_custom_elevation), "40");
         // Blend stays on item 0; TextureBlend=2147483647 falls to item 2, as other out-of-range
         // texture blends do in the reader table.
         EXPECT_EQ(SelectedGadgetItem(w.cmb_blend[0]), 0);
         EXPECT_EQ(SelectedGadgetItem(w.cmb_texblend[0]), 2);
         EXPECT_EQ(ButtonState(w.chk_tex2_uv[0]), 0) << "4294967296 wraps to 0";
       }},
      {"lowest elevation", [] { return CrLf({"?VXS", "[CAMERA]", "Elevation=-2147483648", "[/CAMERA]"}); },
       [](Wizard& w) {
         EXPECT_EQ(w.camera_elevation, INT32_MIN);
         // INT32_MIN is no preset, so the custom radio is the one selected.
         EXPECT_EQ(ButtonState(w.opt_custom_elevation), 1);
       }},
  };
}

// Each BadCase becomes a separate test instance of the fixture.
class ScriptBadFile : public WizardTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ScriptBadFile, NeverCrashesAndKeepsControlsInBounds) {
  const BadCase& c = GetParam();
  // steady_clock does not jump with wall-clock changes; the 5-second limit bounds the megabyte and
  // thousand-section cases.
  auto start = std::chrono::steady_clock::now();
  LoadScriptText(w, folder, c.bytes());
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 5.0) << "reading took too long";
  ExpectControlsWithinBounds(w, c.name);
  // The case's own check runs only when one is given, after the shared bounds check.
  if (c.check) c.check(w);
}

// gtest test names may hold only letters, digits and underscores, so every other character becomes
// '_', for example "byte-order mark" becomes "byte_order_mark".
INSTANTIATE_TEST_SUITE_P(Files, ScriptBadFile, ::testing::ValuesIn(BadCases()), [](const auto& info) {
  std::string name;
  for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

// Many random and mutated scripts: no crash, every control within its values.
TEST_F(ScriptBadInput, RandomAndMutatedScripts) {
  // The mutations start from a full script written by this wizard, from a golden file, or from a
  // bare header.
  const std::string bases[] = {
      WrittenScript(w, folder),
      GoldenFile("changed_wizard.vxs"),
      "?VXS\r\n",
  };
  // The pieces are section tags, keys, numbers at the 32-bit edges, hex and binary forms,
  // separators, comment and control bytes, so that inserts reach the reader's parsing branches.
  const std::string pieces[] = {
      "[MESH0]", "[/MESH0]", "[MESH9]", "[MESH10]", "[PROJECT]", "[HARDWARE]", "[CAMERA]", "[/CAMERA]",
      "[LIGHTS]", "[/LIGHTS]", "[RENDERER]", "[OUTPUT]", "[/OUTPUT]", "Blend=", "TextureBlend=",
      "Elevation=", "FilenameMode=", "Format=", "VideoMode=", "TextureFilter=", "FX=", "Frames=",
      "CheckedOrbits=", "SpriteTable=", "-1", "2147483648", "99999999999", "$FF", "%101", "NULL", ",", "=",
      "#", " ", "\t", "\r", "\n", std::string(1, '\0'), "\xff", "+1+", "+16+", "16", "BMP", "2", "7",
  };
  // A fixed seed makes the same 500 scripts on every run.
  std::mt19937 random(1214);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (int round = 0; round < 500; ++round) {
    std::string bytes = bases[pick(std::size(bases))];
    // Each round makes 1 to 12 mutations.
    const int mutations = 1 + static_cast<int>(pick(12));
    for (int m = 0; m < mutations; ++m) {
      // The position runs from 0 to size inclusive so that text can also be appended; an empty
      // text gives 0.
      const size_t at = bytes.empty() ? 0 : pick(bytes.size() + 1);
      switch (pick(5)) {
        case 0:  // a random byte changed
          if (!bytes.empty()) bytes[pick(bytes.size())] = static_cast<char>(random());
          break;
        case 1:  // a piece of the format put in
          bytes.insert(at, pieces[pick(std::size(pieces))]);
          break;
        case 2:  // a stretch removed
          // std::string::erase clamps the count at the end, and a count of 0 removes nothing.
          bytes.erase(at, pick(64));
          break;
        case 3:  // a stretch doubled
          // substr clamps as well, so at the end nothing is doubled.
          bytes.insert(at, bytes.substr(at, pick(256)));
          break;
        default: {  // random bytes
          std::string noise(pick(32), '\0');
          for (char& c : noise) c = static_cast<char>(random());
          bytes.insert(at, noise);
        }
      }
    }
    LoadScriptText(w, folder, bytes);
    ExpectControlsWithinBounds(w, "round " + std::to_string(round));
    // HasFailure covers the whole test, so the first failing round writes its script and FAIL ends
    // the test there.
    if (HasFailure()) {
      folder.Write("failing.vxs", bytes);
      FAIL() << "round " << round << ": the script is in " << (folder / "failing.vxs");
    }
    // The dialog log is cleared so that each round starts with an empty log instead of 500 rounds'
    // worth.
    ClearDialogLog();
  }
}

}  // namespace
