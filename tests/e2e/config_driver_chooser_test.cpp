// bvconfig's printer driver chooser, run as a user runs it over real driver
// files.
#include <gtest/gtest.h>

#include "tests/e2e/config_fixture.h"

namespace {

using bvtest::ConfigFolder;
using bvtest::row_of;

// Opens the driver chooser with menu key 5 over folders of generated .DRV files and checks the
// list, the highlight and the name stored in FORM.CFG. The list shows 19 entries at a time, on
// rows 3 to 21, so entry n of an unscrolled list is on row n + 2. The number in a file's name
// matches the one in its description, which shows at once whether a row or a choice belongs to the
// right file.
std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Numbers are padded to two digits so that the order by name is also the order by number; that
// holds for up to 99 files.
void write_drivers(const ConfigFolder& f, int count) {
  for (int n = 1; n <= count; ++n)
    f.dir.write("D" + two_digits(n) + ".DRV", bvtest::DriverBuilder().description("Driver " + two_digits(n)).bytes());
}

TEST(ConfigDriverChooser, EnterOnEntry7StoresItAndTheNextOpeningShowsIt) {
  ConfigFolder f;
  write_drivers(f, 25);
  f.dir.write("NOTES.TXT", "not a driver");
  f.dir.write("FORM.CFG", bvtest::cfg_line(".", "D03.DRV", "LPT1"));
  // The highlight starts on entry 1, so six Downs reach entry 7; the last 5 opens the chooser
  // again after the save.
  auto r = f.run("5" + bvtest::repeat(bvtest::kDownKey, 6) + "\r" + "5");
  const bvtest::Snapshot* first = r.first_with(1, "Available Printer Drivers:");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(row_of(*first, 3), "  D01.DRV      - Driver 01" + std::string(54, ' '));
  EXPECT_EQ(row_of(*first, 21), "  D19.DRV      - Driver 19" + std::string(54, ' '));
  EXPECT_EQ(row_of(*first, 22), std::string(80, ' '));
  EXPECT_EQ(row_of(*first, 23), "Current printer is Driver 03" + std::string(52, ' '));
  // The highlight covers columns 2 to 15, the name field, with the two colours of 3E swapped to
  // E3.
  EXPECT_EQ(bvtest::attrs_of(*first, 3, 1, 17), "3E" + bvtest::repeat("E3", 14) + "3E3E");
  EXPECT_EQ(bvtest::attrs_of(*first, 9, 2, 2), "3E");
  const bvtest::Snapshot* on_seven = r.first_with(25, "Choose Printer Type");
  ASSERT_NE(on_seven, nullptr);

  EXPECT_EQ(f.dir.read("FORM.CFG"), bvtest::cfg_line(".", "D07.DRV", "LPT1"));
  const bvtest::Snapshot* again = r.last_with(1, "Available Printer Drivers:");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(row_of(*again, 23), "Current printer is Driver 07" + std::string(52, ' '));
  EXPECT_EQ(bvtest::attrs_of(*again, 3, 2, 2), "E3") << "each opening starts at entry 1";
  EXPECT_EQ(r.last().rows, r.shots.front().rows) << "the menu is back";
}

// Scrolling back up writes the whole line of the new top entry: its name and
// its description.
TEST(ConfigDriverChooser, ScrollingUpShowsTheNewTopEntryWithItsDescription) {
  ConfigFolder f;
  write_drivers(f, 25);
  // Entry 21 is two beyond the 19 rows, so the list scrolls by two on the way down and back by two
  // on the way up.
  auto r = f.run("5" + bvtest::repeat(bvtest::kDownKey, 20) + bvtest::repeat(bvtest::kUpKey, 20));
  const bvtest::Snapshot* end = r.last_with(1, "Available Printer Drivers:");
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(row_of(*end, 3), "  D01.DRV      - Driver 01" + std::string(54, ' '));
  EXPECT_EQ(row_of(*end, 4), "  D02.DRV      - Driver 02" + std::string(54, ' '));
  EXPECT_EQ(row_of(*end, 21), "  D19.DRV      - Driver 19" + std::string(54, ' '));
  EXPECT_EQ(bvtest::attrs_of(*end, 3, 1, 17), "3E" + bvtest::repeat("E3", 14) + "3E3E") << "entry 1 highlighted";
}

TEST(ConfigDriverChooser, OneHundredTwentyDriversListNinetyNine) {
  ConfigFolder f;
  // P100 to P219: three digits throughout keep the names in numeric order.
  for (int n = 0; n < 120; ++n) f.dir.write("P" + std::to_string(100 + n) + ".DRV", "Driver " + std::to_string(n + 1));
  // 98 Downs reach entry 99 and the last one must have no effect. With entry 99 on row 21, the top
  // row holds entry 99 - 18 = 81.
  auto r = f.run("5" + bvtest::repeat(bvtest::kDownKey, 99));
  const bvtest::Snapshot* end = r.last_with(1, "Available Printer Drivers:");
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(bvtest::starts_with(row_of(*end, 21), "  P198.DRV     - Driver 99")) << row_of(*end, 21);
  EXPECT_TRUE(bvtest::starts_with(row_of(*end, 3), "  P180.DRV     - Driver 81")) << row_of(*end, 3);
  EXPECT_EQ(bvtest::attrs_of(*end, 21, 2, 2), "E3");
}

TEST(ConfigDriverChooser, NoDriversStoresNothing) {
  ConfigFolder f;
  // Neither Down nor Enter has an entry to act on; the dialog closes without a save.
  auto r = f.run("5" + bvtest::kDownKey + "\r");
  const bvtest::Snapshot* s = r.first_with(1, "Available Printer Drivers:");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(row_of(*s, 2), "No .DRV files available." + std::string(56, ' '));
  EXPECT_EQ(row_of(*s, 23), "Current printer is" + std::string(62, ' ')) << "the configured FX.DRV does not exist";
  EXPECT_FALSE(f.dir.exists("FORM.CFG"));
  EXPECT_EQ(r.last().rows, r.shots.front().rows);
}

}  // namespace
