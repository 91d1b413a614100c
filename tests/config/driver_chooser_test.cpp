/*
 * Runs the printer driver dialog on folders of .DRV files and checks the list it draws, the
 * movement of the highlight and what is stored. The window shows 19 drivers at a time on rows 3 to
 * 21, and the highlight moves inside it until an arrow at its edge scrolls the list. Enter on a
 * driver updates the settings and the description and writes FORM.CFG; Esc leaves all three alone.
 * Later tests read the list and the descriptions without the dialog.
 */
#include "config/driver_chooser.h"

#include <gtest/gtest.h>

#include "common/driver.h"
#include "config/driver_list.h"
#include "tests/config/config_fixture.h"
#include "tests/support/fixtures.h"

namespace bv::config {
namespace {

using bvtest::kDown;
using bvtest::kUp;

// Role 6 of the colour preset is yellow on cyan; the highlight swaps them.
constexpr int kNormal = 0x3E;
constexpr int kHighlight = 0xE3;

// Padding makes name order the same as number order; without it D10.DRV would be listed before
// D2.DRV.
std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A fixture whose folder holds the given number of drivers, from D01.DRV on. They are written in
// the constructor, so they exist before the dialog reads the folder.
struct Drivers : bvtest::ConfigFixture {
  explicit Drivers(int count) {
    for (int n = 1; n <= count; ++n)
      dir.write("D" + two_digits(n) + ".DRV", bvtest::DriverBuilder().description("Driver " + two_digits(n)).bytes());
  }
  // The file name shown on a row of the window.
  std::string name_on(const bvtest::Wait& w, int row) const { return w.row(row).substr(2, 7); }
  // Looks for the highlight colours in column 2, which the highlight bar covers, and gives 0 when
  // no row of the window has them.
  int highlighted_row(const bvtest::Wait& w) const {
    for (int r = 3; r <= 21; ++r)
      if (w.attr(r, 2) == kHighlight) return r;
    return 0;
  }
};

TEST(DriverChooser, ListsDescriptionsAndHighlightsTheFirst) {
  Drivers f(3);
  f.c.driver_description = "Current One";
  choose_driver(f.c.settings, f.c.driver_description, f.c.colours, f.saves.settings, f.parts, f.m().drives());
  ASSERT_EQ(f.waits.size(), 1u);
  const bvtest::Wait& w = f.waits[0];
  EXPECT_EQ(w.row(1).substr(0, 27), "Available Printer Drivers: ");
  EXPECT_EQ(w.row(3), "  D01.DRV      - Driver 01" + std::string(54, ' '));
  EXPECT_EQ(w.row(5).substr(0, 26), "  D03.DRV      - Driver 03");
  EXPECT_EQ(w.row(6), std::string(80, ' '));
  // This line comes from the description passed in, not from the highlighted driver.
  EXPECT_EQ(w.row(23).substr(0, 31), "Current printer is Current One ");
  EXPECT_EQ(w.row(25).substr(0, 56), "Choose Printer Type ([Return] to select  [Esc] to abort)");
  // The bar is 14 columns wide: the 12 positions of a file name from column 3 on, with one blank
  // on each side.
  for (int col = 2; col <= 15; ++col) EXPECT_EQ(w.attr(3, col), kHighlight) << col;
  EXPECT_EQ(w.attr(3, 1), kNormal);
  EXPECT_EQ(w.attr(3, 16), kNormal);
  EXPECT_EQ(w.attr(4, 2), kNormal);
  EXPECT_FALSE(w.screen.cursor_visible());
  EXPECT_EQ(f.tone_sequences(), 0u);
}

TEST(DriverChooser, TwentyFiveDriversScrollOnThe19thDownAndBeepAtTheEnds) {
  Drivers f(25);
  std::string keys = kUp;  // entry 1: a short beep
  for (int i = 0; i < 18; ++i) keys += kDown;
  keys += kDown;  // scrolls
  for (int i = 0; i < 5; ++i) keys += kDown;
  keys += kDown;  // entry 25: a short beep
  for (int i = 0; i < 18; ++i) keys += kUp;
  keys += kUp;  // scrolls back
  f.type(keys);
  choose_driver(f.c.settings, f.c.driver_description, f.c.colours, f.saves.settings, f.parts, f.m().drives());

  const std::vector<bvtest::Wait>& w = f.waits;
  // Each arrow is three bytes, so the 45 keys give 45 waits, plus a last one that is answered with
  // Esc.
  ASSERT_EQ(w.size(), 1u + keys.size() / 3);
  EXPECT_EQ(f.highlighted_row(w[1]), 3);
  EXPECT_EQ(w[1].tones, 1u) << "Up at entry 1 beeps";
  EXPECT_TRUE(bvtest::is_short_beep(f.tm.tones->played[0]));
  // The Up and 18 Downs are read by now, so the highlight is on entry 1 + 18 = 19, the last row of
  // the window.
  EXPECT_EQ(f.highlighted_row(w[19]), 21) << "18 Downs reach row 21";
  EXPECT_EQ(f.name_on(w[19], 3), "D01.DRV");
  EXPECT_EQ(f.name_on(w[19], 21), "D19.DRV");
  EXPECT_EQ(f.name_on(w[20], 3), "D02.DRV") << "the 19th Down scrolls";
  EXPECT_EQ(f.name_on(w[20], 21), "D20.DRV");
  EXPECT_EQ(w[20].row(21).substr(17, 9), "Driver 20");
  EXPECT_EQ(f.highlighted_row(w[20]), 21);
  EXPECT_EQ(w[20].row(22), std::string(80, ' ')) << "the scroll stays in rows 3 to 21";
  EXPECT_EQ(f.name_on(w[25], 21), "D25.DRV");
  EXPECT_EQ(w[25].tones, 1u);
  EXPECT_EQ(w[26].tones, 2u) << "Down at entry 25 beeps";
  EXPECT_EQ(f.name_on(w[26], 21), "D25.DRV");
  // From entry 25, 18 Ups lead to entry 7. The list did not scroll on the way, so the window still
  // holds 7 to 25.
  EXPECT_EQ(f.highlighted_row(w[44]), 3);
  EXPECT_EQ(f.name_on(w[44], 3), "D07.DRV");
  EXPECT_EQ(f.name_on(w[45], 3), "D06.DRV") << "Up at the top of the window scrolls back";
  EXPECT_EQ(f.name_on(w[45], 21), "D24.DRV");
  EXPECT_EQ(f.highlighted_row(w[45]), 3);
  EXPECT_EQ(f.tone_sequences(), 2u);
}

TEST(DriverChooser, EnterStoresTheHighlightedDriver) {
  Drivers f(9);
  // Six Downs from entry 1 reach entry 7.
  f.type(kDown + kDown + kDown + kDown + kDown + kDown + "\r");
  choose_driver(f.c.settings, f.c.driver_description, f.c.colours, f.saves.settings, f.parts, f.m().drives());
  EXPECT_EQ(f.c.settings.driver_file, "D07.DRV");
  EXPECT_EQ(f.c.driver_description, fit("Driver 07", driver_layout::kDescription.width));
  // Only the second field comes from the choice; the others are the values the settings had when
  // loaded without a FORM.CFG.
  EXPECT_EQ(f.dir.read("FORM.CFG"), "\".\",\"D07.DRV\",\"LPT1\",79,1,1,0,0,0,0\r\n");
  EXPECT_EQ(f.waits.size(), 7u);
}

TEST(DriverChooser, EscChangesNothing) {
  Drivers f(3);
  f.type(kDown + "\x1b");
  choose_driver(f.c.settings, f.c.driver_description, f.c.colours, f.saves.settings, f.parts, f.m().drives());
  // The highlight had moved to the second driver, yet the file name loaded at the start stays.
  EXPECT_EQ(f.c.settings.driver_file, "FX.DRV");
  EXPECT_FALSE(f.dir.exists("FORM.CFG"));
}

TEST(DriverChooser, NoDriversBeepsAndNoKeyStoresAnything) {
  Drivers f(0);
  f.type(kDown + kUp + "\r");
  choose_driver(f.c.settings, f.c.driver_description, f.c.colours, f.saves.settings, f.parts, f.m().drives());
  // One wait for each of the two arrows and one for Enter, which ends the dialog even with nothing
  // to choose.
  ASSERT_EQ(f.waits.size(), 3u);
  EXPECT_EQ(f.waits[0].row(2).substr(0, 25), "No .DRV files available. ");
  EXPECT_EQ(f.waits[0].row(3), std::string(80, ' '));
  EXPECT_EQ(f.highlighted_row(f.waits[0]), 0);
  EXPECT_TRUE(bvtest::is_beep_pattern(f.tm.tones->played.at(0)));
  EXPECT_EQ(f.tone_sequences(), 3u) << "the pattern, then a short beep for each arrow";
  EXPECT_EQ(f.c.settings.driver_file, "FX.DRV");
  EXPECT_FALSE(f.dir.exists("FORM.CFG"));
}

TEST(DriverList, TakesAtMost99AndDescriptionsAsTheyAre) {
  bvtest::ConfigFixture f;
  // The names run from P100 to P219. Cutting the sorted list at 99 entries makes P198 the last.
  for (int n = 0; n < 120; ++n) f.dir.write("P" + std::to_string(100 + n) + ".DRV", "x");
  f.dir.write("SHORT.DRV", "Tab\there");
  std::vector<DriverEntry> list = scan_drivers(f.m().drives(), f.m().screen(), f.m().speaker(), ".DRV");
  ASSERT_EQ(list.size(), 99u);
  EXPECT_EQ(list.front().file_name, "P100.DRV");
  EXPECT_EQ(list.back().file_name, "P198.DRV");
  // The 8 bytes of the file are filled up with 42 NULs to 50, and the tab is kept. A missing file
  // gives an empty text instead.
  EXPECT_EQ(read_driver_description(f.m().drives(), "SHORT.DRV"), Bytes("Tab\there") + Bytes(42, '\0'));
  EXPECT_EQ(read_driver_description(f.m().drives(), "MISSING.DRV"), "");
}

TEST(DriverChooser, ControlBytesInADescriptionShowAsGlyphs) {
  bvtest::ConfigFixture f;
  f.dir.write("CTL.DRV", bvtest::DriverBuilder().description("A\r\nB\x07").bytes());
  choose_driver(f.c.settings, f.c.driver_description, f.c.colours, f.saves.settings, f.parts, f.m().drives());
  EXPECT_EQ(f.waits.at(0).row(3).substr(17, 5), "A\r\nB\x07");
  // Had the line feed been obeyed, the B would have gone to row 4.
  EXPECT_EQ(f.waits.at(0).row(4), std::string(80, ' '));
}

}  // namespace
}  // namespace bv::config
