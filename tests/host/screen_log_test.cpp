/*
 * Checks the text form of a screen and the log file that collects such snapshots. A snapshot holds
 * the rows as UTF-8 glyphs, a "--" line, the attributes as two hex digits per cell, and a closing
 * form feed line. The log compares each screen with the one before and appends to its file only on
 * a difference; a file it cannot write turns it off.
 */
#include "host/screen_log.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"

namespace {

std::string repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}
std::string blank_row() { return std::string(80, ' ') + "\n"; }
std::string grey_row() { return repeat("07", 80) + "\n"; }

// Cells are set at both ends of the first row and at the start of the last, so a shifted column or
// a missing row changes the expected bytes.
TEST(ScreenLog, SnapshotFormat) {
  host::TextScreen screen(25);
  screen.clear(0x07);
  screen.put(0, 0, 0, 'A', 0x1E);
  screen.put(0, 0, 1, 0xC4, 0x07);
  screen.put(0, 0, 79, 0x01, 0x8F);
  screen.put(0, 24, 0, 0x00, 0x70);
  screen.put(0, 24, 1, 0x7F, 0x00);
  screen.put(0, 24, 2, 0x0C, 0x07);  // a form feed in video memory is a glyph, not a page break

  std::string expected = "A─" + std::string(77, ' ') + "☺\n";
  for (int row = 1; row < 24; ++row) expected += blank_row();
  expected += " ⌂♀" + std::string(77, ' ') + "\n";
  expected += "--\n";
  // 1E, 07, 77 times 07 and 8F make 80 cells, the same count as the glyph row above.
  expected += "1E07" + repeat("07", 77) + "8F\n";
  for (int row = 1; row < 24; ++row) expected += grey_row();
  expected += "700007" + repeat("07", 77) + "\n";
  expected += "\f\n";
  EXPECT_BYTES_EQ(expected, host::format_snapshot(screen));
}

TEST(ScreenLog, ShowsTheActivePage) {
  host::TextScreen screen(25);
  screen.put(1, 0, 0, 'P', 0x07);
  // The 'P' went to page 1, so page 0 is still shown as blank until the active page changes.
  EXPECT_EQ(host::format_snapshot(screen).substr(0, 1), " ");
  screen.set_active_page(1);
  EXPECT_EQ(host::format_snapshot(screen).substr(0, 1), "P");
}

TEST(ScreenLog, AppendsOnlyScreensThatDiffer) {
  bvtest::TempDir dir;
  host::TextScreen screen(25);
  screen.clear(0x07);
  const std::string first = host::format_snapshot(screen);
  host::ScreenLog log((dir / "screen.log").string());
  log.snapshot_if_changed(screen);
  log.snapshot_if_changed(screen);
  screen.put(0, 0, 0, ' ', 0x07);  // a change that shows nothing new
  log.snapshot_if_changed(screen);
  screen.put(0, 2, 3, 'X', 0x4F);
  log.snapshot_if_changed(screen);
  log.snapshot_if_changed(screen);

  const auto shots = bvtest::read_screen_log(dir / "screen.log");
  // Five calls leave two snapshots: the first screen and the one with the 'X'.
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].rows.size(), 25u);
  EXPECT_EQ(shots[1].rows[2], "   X" + std::string(76, ' '));
  // Each cell takes two hex digits, so column 3 starts at character 6.
  EXPECT_EQ(shots[1].attrs[2].substr(6, 2), "4F");
  EXPECT_EQ(dir.read("screen.log"), first + host::format_snapshot(screen));
}

TEST(ScreenLog, KeepsWhatAnEarlierRunWrote) {
  bvtest::TempDir dir;
  dir.write("screen.log", "earlier\n");
  host::TextScreen screen(43);
  host::ScreenLog log((dir / "screen.log").string());
  log.snapshot_if_changed(screen);
  EXPECT_EQ(dir.read("screen.log"), "earlier\n" + host::format_snapshot(screen));
}

TEST(ScreenLog, AnUnwritableLogIsSwitchedOff) {
  bvtest::TempDir dir;
  // The directory "missing" is not created, so the file cannot be opened.
  host::ScreenLog log((dir / "missing" / "screen.log").string());
  host::TextScreen screen(25);
  // Capturing starts after the log is constructed, so the message has to come from the snapshot
  // call.
  testing::internal::CaptureStderr();
  log.snapshot_if_changed(screen);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("screen.log"), std::string::npos);
  EXPECT_FALSE(log.enabled());
}

}  // namespace
