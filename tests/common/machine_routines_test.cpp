/*
 * Checks the small routines that work on bytes, attributes, numbers and the host machine. The text
 * routines change a caller's buffer in place or return a trimmed copy. The fixture supplies a
 * machine whose keys and printer status are scripted by the tests and whose drive C: is a
 * temporary directory. Screen positions passed to write_video count from 1, those read back from
 * 0.
 */
#include "common/machine_routines.h"

#include <gtest/gtest.h>

#include "common/numeric.h"
#include "host/machine.h"
#include "tests/support/test_support.h"

namespace bv {
namespace {

TEST(MakeAttribute, BlinkComesFromForegroundsAbove15) {
  // 17 is colour 1 plus 16 for blink, which moves to bit 7: 128 + 1 * 16 + 1 = 145.
  EXPECT_EQ(make_attribute(17, 1), 145);  // blinking blue on blue
  EXPECT_EQ(make_attribute(14, 1), 30);
  EXPECT_EQ(make_attribute(7, 0), 7);
}

TEST(TrimBlanks, ModesKeepTheTextLength) {
  Bytes t = "  AB\t";
  // The result is the length that counts; the buffer keeps its 5 bytes, with AB moved to the front
  // and the tab trimmed like a blank.
  EXPECT_EQ(trim_blanks(t, TrimMode::Both), 2);
  EXPECT_EQ(t.substr(0, 2), "AB");
  EXPECT_EQ(t.size(), 5u);

  Bytes right = "  AB  ";
  EXPECT_EQ(trim_blanks(right, TrimMode::Trailing), 4);
  EXPECT_EQ(right, "  AB  ");
  Bytes left = "  AB  ";
  EXPECT_EQ(trim_blanks(left, TrimMode::Leading), 4);
  EXPECT_EQ(left.substr(0, 4), "AB  ");
  Bytes none = "  ";
  EXPECT_EQ(trim_blanks(none, TrimMode::Both), 0);
  Bytes full = " x ";
  EXPECT_EQ(trim_blanks(full, TrimMode::None), 3);
}

TEST(StringRoutines, RightTrimTranslateUpperCase) {
  EXPECT_EQ(right_trim(Bytes("AB \0 \0", 6)), "AB");
  EXPECT_EQ(right_trim(Bytes(" \0", 2)), "");
  EXPECT_EQ(right_trim(" A\tB "), " A\tB");
  Bytes s = "abz{";
  upper_case(s);
  EXPECT_EQ(s, "ABZ{");
  Table t{};
  // The table maps each byte to 255 minus itself, so 00h and FFh change places.
  for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i);
  Bytes x("\x00\xFF", 2);
  translate(x, t);
  EXPECT_EQ(x, Bytes("\xFF\x00", 2));
}

TEST(Numeric, NumberTextBitTestBitSet) {
  EXPECT_EQ(number_text(7), "7");
  EXPECT_EQ(number_text(-7), "7");
  EXPECT_EQ(number_text(0), "0");
  EXPECT_EQ(number_text(1234), "1234");
  EXPECT_EQ(bit_test(0x93, 7), 1);
  EXPECT_EQ(bit_test(0x93, 6), 0);
  EXPECT_EQ(bit_set(0x93, 7, 0), 0x13);
  // 375 is 177h; its low byte 77h has bit 0 set already, so 119 remains.
  EXPECT_EQ(bit_set(375, 0, 1), 119);  // bits above bit 7 are dropped
  EXPECT_EQ(round_half_even(2.5), 2);
  EXPECT_EQ(round_half_even(3.5), 4);
  EXPECT_EQ(to_int16(40000.0), 32767);
  EXPECT_EQ(to_int16(-1e9), -32768);
}

class MachineRoutines : public ::testing::Test {
 protected:
  // The order matters: members are built from top to bottom, so the directory must exist before
  // the machine that uses its path, and the machine before the reference to it.
  bvtest::TempDir dir;
  host::TestMachine tm = host::make_test_machine(dir.path(), dir.path());
  host::Machine& m = *tm.machine;
};

TEST_F(MachineRoutines, ReadKeyFiltersAndUpperCases) {
  for (host::Key k : {host::extended_key(host::scan::kUp), host::Key{'x', 0}, host::Key{'y', 0}})
    tm.keys->push(k);
  // The arrow key and x are passed over because they are not in the list, and y matches as Y.
  EXPECT_EQ(read_key(host::console_of(m), "YN"), 'Y');
  tm.keys->push(host::extended_key(host::scan::kLeft));
  tm.keys->push(host::Key{'q', 0});
  // An empty list lets q through, though the extended key is still skipped.
  EXPECT_EQ(read_key(host::console_of(m), ""), 'Q');
}

TEST_F(MachineRoutines, ReadKeyWithoutKeyboardEndsOnEsc) {
  EXPECT_EQ(read_key(host::console_of(m), "YN"), 27);  // never hangs once the input has ended
}

TEST_F(MachineRoutines, ScreenRowsFromThePageLength) {
  for (int rows : {25, 43, 50, 60}) {
    auto t = host::make_test_machine(dir.path(), dir.path(), rows);
    EXPECT_EQ(screen_rows(t.machine->screen()), rows);
  }
}

TEST_F(MachineRoutines, WriteVideoHonoursPagesAndMonochrome) {
  // Row 2, column 79 on page 1 is index 1, 78 when read back; the last two arguments are the page
  // and the no-snow flag.
  write_video(m.screen(), "AB", 2, 79, 0x1E, 1, 0);
  EXPECT_EQ(m.screen().char_at(1, 1, 78), 'A');
  EXPECT_EQ(m.screen().attr_at(1, 1, 78), 0x1E);
  EXPECT_EQ(m.screen().char_at(1, 1, 79), 'B');
  EXPECT_EQ(m.screen().char_at(0, 1, 78), ' ');  // page 0 untouched
  write_video(m.screen(), "", 1, 1, 0x70, 0, 0);
  EXPECT_EQ(m.screen().attr_at(0, 0, 0), 0x07);
  write_video(m.screen(), "Z", 1, 1, 0x1FF, 0, 0);  // the attribute's low byte
  EXPECT_EQ(m.screen().attr_at(0, 0, 0), 0xFF);

  // A monochrome adapter (CRT controller at 3B4h) has one page: the page
  // asked for is ignored and the write lands on the page shown.
  host::Machine::Parts parts{host::TextScreen(25, host::Adapter::Mono), std::make_unique<host::ScriptedKeyboard>(),
                             nullptr, host::ScreenLog(), host::Drives({{'C', dir.path()}}, dir.path()),
                             std::make_unique<host::MemoryDevices>(), std::make_unique<host::RecordingSpeaker>(),
                             std::make_unique<host::FixedClock>(host::LocalTime{}), false};
  host::Machine mono(std::move(parts));
  ASSERT_EQ(mono.screen().bios_crtc_port(), host::TextScreen::kMonoCrtc);
  write_video(mono.screen(), "AB", 2, 79, 0x1E, 1, 0);
  EXPECT_EQ(mono.screen().char_at(0, 1, 78), 'A');
  EXPECT_EQ(mono.screen().attr_at(0, 1, 78), 0x1E);
  EXPECT_EQ(mono.screen().char_at(0, 1, 79), 'B');
  write_video(mono.screen(), "C", 1, 1, 0x70, 3, 1);  // no-snow or not, the same direct write
  EXPECT_EQ(mono.screen().char_at(0, 0, 0), 'C');
  EXPECT_EQ(mono.screen().attr_at(0, 0, 0), 0x70);
}

TEST_F(MachineRoutines, PrinterReadyAsksOnlyPorts1To3) {
  // Each call takes the next status byte. Bits 0, 3 and 5 mean not ready; 90h has none of them.
  tm.devices->status_script[1] = {0x01, 0x20, 0x08, 0x90};
  EXPECT_EQ(printer_ready(m.devices(), 1), 0);  // time-out
  EXPECT_EQ(printer_ready(m.devices(), 1), 0);  // out of paper
  EXPECT_EQ(printer_ready(m.devices(), 1), 0);  // I/O error
  EXPECT_EQ(printer_ready(m.devices(), 1), -1);
  tm.devices->status_script[4] = {0x01};
  EXPECT_EQ(printer_ready(m.devices(), 4), -1);
  EXPECT_EQ(tm.devices->status_script[4].size(), 1u);  // never asked
}

TEST_F(MachineRoutines, DirectoryRoutines) {
  dir.write("DATA/FORM.FRM", "x");
  Bytes drive = "?:";
  current_drive_letter(m.drives(), drive);
  EXPECT_EQ(drive, "C:");
  // Names match without regard to case, and the closing 00h is not part of the name.
  EXPECT_EQ(file_exists(m.drives(), Bytes("data\\form.frm\0", 14)), -1);
  EXPECT_EQ(file_exists(m.drives(), "DATA\\NONE.FRM"), 0);
  EXPECT_EQ(file_exists(m.drives(), ""), 0);
  EXPECT_EQ(change_directory(m.drives(), ""), 2);
  EXPECT_EQ(change_directory(m.drives(), "NOWHERE"), 3);
  EXPECT_EQ(change_directory(m.drives(), "data"), 0);
  EXPECT_EQ(file_exists(m.drives(), "form.frm"), -1);
  // A buffer of 10 bytes is refused with 0, while one of 64 receives at most 63 bytes of the path
  // and returns their count.
  Bytes small(10, ' ');
  EXPECT_EQ(current_directory(m.drives(), small), 0);
  Bytes buffer(64, ' ');
  int n = current_directory(m.drives(), buffer);
  EXPECT_GT(n, 0);
  EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(n)), m.drives().current_directory().substr(0, 63));
}

}  // namespace
}  // namespace bv
