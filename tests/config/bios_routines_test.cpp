/*
 * Checks the helpers that write characters, save, restore and scroll the screen, and the one that
 * reports the equipment, by setting known cells or port counts on an in-memory machine and reading
 * the result back. Positions come in two forms: put, char_at, attr_at, set_cursor and
 * scroll_window count from 0, while write_characters and the fixture's text_at, attr and cursor
 * readers count from 1.
 */
#include "config/bios_routines.h"

#include <gtest/gtest.h>

#include "tests/config/config_fixture.h"

namespace bv::config {
namespace {

TEST(WriteCharacters, KeepsAttributesAndTheCursor) {
  bvtest::ConfigFixture f;
  host::TextScreen& s = f.m().screen();
  s.put(0, 2, 4, 'x', 0x1E);
  s.put(0, 2, 5, 'y', 0x4F);
  s.set_cursor(10, 10);
  // Row 3, column 5 is the cell put at 2, 4 above. The cursor set to 10, 10 has to read back as
  // 11, 11.
  write_characters(f.m().screen(), "AB", 3, 5, 0, 0);
  EXPECT_EQ(f.text_at(3, 5, 2), "AB");
  EXPECT_EQ(f.attr(3, 5), 0x1E);
  EXPECT_EQ(f.attr(3, 6), 0x4F);
  EXPECT_EQ(f.cursor_row(), 11);
  EXPECT_EQ(f.cursor_column(), 11);
}

TEST(ScreenCopies, SaveAndRestoreTheFirst2000CellsOfAPage) {
  bvtest::ConfigFixture f;
  host::TextScreen& s = f.m().screen();
  s.put(0, 0, 0, 'T', 0x1F);
  s.put(0, 24, 79, 'Z', 0x2E);
  s.put(1, 0, 0, 'P', 0x70);
  ScreenBuffer page0{}, page1{};
  save_screen(f.m().screen(), page0, 0, -1);
  save_screen(f.m().screen(), page1, 1, -1);
  EXPECT_EQ(page0[0], 'T');
  EXPECT_EQ(page0[1], 0x1F);
  // A cell takes two bytes, character then attribute. Row 24, column 79 is cell 24 * 80 + 79 =
  // 1999, so it sits at bytes 3998 and 3999.
  EXPECT_EQ(page0[3998], 'Z');
  EXPECT_EQ(page0[3999], 0x2E);
  EXPECT_EQ(page1[0], 'P');
  s.clear(0x07);
  restore_screen(f.m().screen(), page0, 0, -1);
  EXPECT_EQ(s.char_at(0, 0, 0), 'T');
  EXPECT_EQ(s.attr_at(0, 24, 79), 0x2E);
}

TEST(ScreenCopies, MonochromeAdapterHasOnePage) {
  host::Machine::Parts parts{host::TextScreen(25, host::Adapter::Mono), std::make_unique<host::ScriptedKeyboard>(),
                             nullptr, host::ScreenLog(), host::Drives({{'C', "/"}}, "/"),
                             std::make_unique<host::MemoryDevices>(), std::make_unique<host::RecordingSpeaker>(),
                             std::make_unique<host::FixedClock>(host::LocalTime{}), false};
  host::Machine m(std::move(parts));
  m.screen().put(0, 0, 0, 'M', 0x07);
  ScreenBuffer buffer{};
  save_screen(m.screen(), buffer, 3, -1);
  EXPECT_EQ(buffer[0], 'M') << "the page is ignored on a monochrome adapter";
  write_characters(m.screen(), "Q", 1, 2, 3, 0);
  EXPECT_EQ(m.screen().char_at(0, 0, 1), 'Q');
}

TEST(ScrollWindow, ScrollsAndClearsInTheAttributeGiven) {
  bvtest::ConfigFixture f;
  host::TextScreen& s = f.m().screen();
  // Each row gets its own letter, A on row 1 to Y on row 25, so a letter shows which row moved.
  for (int r = 0; r < 25; ++r) s.put(0, r, 0, static_cast<std::uint8_t>('A' + r), 0x07);
  scroll_window(f.m().screen(), ScrollDirection::Up, 1, 0x30, 2, 0, 20, 79);
  EXPECT_EQ(f.text_at(2, 1, 1), "B") << "outside the window";
  EXPECT_EQ(f.text_at(3, 1, 1), "D");
  EXPECT_EQ(f.text_at(21, 1, 1), " ");
  EXPECT_EQ(f.attr(21, 1), 0x30);
  EXPECT_EQ(f.text_at(22, 1, 1), "V");
  scroll_window(f.m().screen(), ScrollDirection::Down, 1, 0x30, 2, 0, 20, 79);
  EXPECT_EQ(f.text_at(3, 1, 1), " ");
  EXPECT_EQ(f.text_at(4, 1, 1), "D");
  // A count of 0 clears the whole window instead of moving it.
  scroll_window(f.m().screen(), ScrollDirection::Up, 0, 0x17, 0, 0, 23, 79);
  EXPECT_EQ(f.row(1), std::string(80, ' '));
  EXPECT_EQ(f.attr(24, 80), 0x17);
  EXPECT_EQ(f.text_at(25, 1, 1), "Y") << "row 25 is outside rows 1-24";
}

TEST(Equipment, ReportsThePortCountsTheWordCanHold) {
  bvtest::ConfigFixture f;
  f.tm.devices->ports = {1, 2};
  Equipment e = equipment(f.m().devices());
  EXPECT_EQ(e.parallel_ports, 1);
  EXPECT_EQ(e.serial_ports, 2);
  EXPECT_EQ(e.memory_kb, 640);
  // The counts are capped, not masked: 5 in two bits gives 3 and 9 in three bits gives 7, where
  // masking would give 1 for both.
  f.tm.devices->ports = {5, 9};
  e = equipment(f.m().devices());
  EXPECT_EQ(e.parallel_ports, 3);
  EXPECT_EQ(e.serial_ports, 7);
}

}  // namespace
}  // namespace bv::config
