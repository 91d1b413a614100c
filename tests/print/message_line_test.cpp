/*
 * Checks what the user sees and hears when the print program speaks: text, colours, cursor and
 * tones on an in-memory machine, and the outcome the error trap gives for a runtime error code.
 * PrintFixture joins the message line, the trap and the screen, and keys have to be pushed before
 * the call that waits for them. Its screen_row() and attr() count from 1 and first write any
 * status held back, so a check that nothing was written has to come before them.
 */
#include "print/screen/message_line.h"

#include <gtest/gtest.h>

#include "common/beep.h"
#include "print/screen/error_trap.h"
#include "print/screen/config_box.h"
#include "common/form_files.h"
#include "host/runtime_error.h"
#include "tests/print/print_fixture.h"
#include "tests/support/fixtures.h"

namespace bv::print {
namespace {

using bvtest::PrintFixture;

TEST(MessageLine, LayoutsToTheColumn) {
  PrintFixture f;
  f.messages.show_notice(fixed::Message::PrinterNotReady, "Printer NOT Ready");
  // The number takes 6 columns, the text 71 and the blanks 3, which fills the row of 80.
  EXPECT_EQ(f.screen_row(25), "[ 99] " + fit("Printer NOT Ready", 71) + "   ");
  // The fixture sets colours 15 on 1, and 1 * 16 + 15 is 0x1F.
  EXPECT_EQ(f.attr(25, 1), 0x1F);
  ASSERT_EQ(f.tm.tones->played.size(), 1u);
  EXPECT_EQ(f.tm.tones->played[0].size(), 5u);
  EXPECT_EQ(f.tm.tones->played[0][0], (host::Tone{400, 2 * kTickMs}));
  EXPECT_EQ(f.tm.tones->played[0][1], (host::Tone{800, 0.5 * kTickMs}));

  // At 77 characters this is too long for the row: the number takes 6 columns and the key prompt
  // with its blanks 28, so 46 are left for the text.
  const Bytes long_name = "File (" + Bytes(60, 'N') + ") Not Found";
  f.tm.keys->push(host::Key{'x', 0});
  // The answer comes back in upper case, so callers compare with capitals only.
  EXPECT_EQ(f.messages.show_and_wait(fixed::Message::FileNotFound, long_name), 'X');
  EXPECT_EQ(f.screen_row(25), "[402] " + long_name.substr(0, 46) + "   [any key to continue]    ");

  f.tm.keys->push(host::kEscKey);
  EXPECT_EQ(f.messages.show_file_error(fixed::Message::DiskNotReady, "Disk"), 27);
  EXPECT_EQ(f.screen_row(25), blanks(80));  // cleared after the key
  // The row is already blank again, so the text can only be checked in the announcements.
  EXPECT_EQ(f.tm.machine->announcements().back(),
            "[ 71] " + fit("Disk", 33) + " [Esc] to cancel - any key to continue");
}

TEST(MessageLine, WaitPutsThePrintingStatusBack) {
  PrintFixture f;
  f.messages.set_printing_started();
  f.messages.show_and_wait(fixed::Message::PrinterNotReady, "x");  // no keys left: answered with Esc
  // The wait used the same row, so the status has to be written again once the key is taken.
  EXPECT_EQ(f.screen_row(25), fit("[ESC] to Abort Printing", 69) + "Printing   ");
  EXPECT_EQ(f.attr(25, 70), 0x80 | 0x1F);  // blinking message foreground
  // Blinking belongs to the word alone; left in the current attribute it would spread to later
  // text.
  EXPECT_EQ(f.tm.machine->screen().text_attr(), 0x1F);
}

// A job's status is held back: the screen is not written until it can be
// seen, and then shows what writing each text at once would have shown.
TEST(MessageLine, AJobsStatusIsWrittenWhenTheScreenCanBeSeen) {
  PrintFixture f;
  // The generation is read directly because screen_row() would itself write the held status.
  const std::uint64_t untouched = f.tm.machine->screen().generation();
  f.messages.show_printing_status();
  f.messages.begin_job_screen();
  for (long row = 1; row <= 7; ++row) f.messages.show_progress({30, &fixed::kRowStatusPicture, {row, 10, 1}, 3});
  EXPECT_EQ(f.tm.machine->screen().generation(), untouched) << "the screen was written while nobody saw it";

  f.messages.show_held_back();
  // The row text starts at column 30 and is 34 characters long, so it ends at column 63, with 6
  // blanks before the blinking word at column 70.
  EXPECT_EQ(f.screen_row(25), fit("[ESC] to Abort Printing", 29) + "Printing line   7/ 10  (Form    1)" +
                                  blanks(6) + "Printing" + blanks(3));
  EXPECT_EQ(f.attr(25, 70), 0x80 | 0x1F);
  EXPECT_FALSE(f.tm.machine->screen().cursor_visible());
  // Counted from 0, this is the column just after the row text, although "Printing" stands further
  // right.
  EXPECT_EQ(f.tm.machine->screen().cursor_col(), 63);
  EXPECT_EQ(f.tm.machine->screen().text_attr(), 0x1F);

  // The next strip: its windows, then its fields. Only the last of each is
  // kept, but the window's text leaves its trailing blank one column past
  // the field's, over the row's text.
  f.messages.show_progress({30, &fixed::kWindowStatusPicture, {0}, 1});
  f.messages.show_progress({30, &fixed::kWindowStatusPicture, {1}, 1});
  f.messages.show_progress({30, &fixed::kFieldStatusPicture, {1}, 1});
  f.messages.show_progress({30, &fixed::kFieldStatusPicture, {2}, 1});
  // The field text covers 25 characters and the window's blank the 26th, so the older row text
  // shows again from its 27th, the "r" of "Form".
  EXPECT_EQ(f.screen_row(25).substr(29, 34), "Printing data field   2  " + Bytes(" ") + "rm    1)");

  // A message writes what is held first, so the layout is what it covers.
  f.messages.show_progress({30, &fixed::kRowStatusPicture, {1, 10, 1}, 3});
  f.messages.show_notice(fixed::Message::PrinterNotReady, "x");
  EXPECT_EQ(f.screen_row(25), "[ 99] " + fit("x", 71) + "   ");
  f.messages.show_held_back();
  EXPECT_EQ(f.screen_row(25), "[ 99] " + fit("x", 71) + "   ") << "nothing was left held";
}

TEST(MessageLine, FiftyRowScreen) {
  PrintFixture f(50);
  f.messages.show_status_text("Hello");
  EXPECT_EQ(f.screen_row(50), fit("Hello", 80));
  // The screen counts its rows from 0, so 49 is the bottom row 50.
  EXPECT_EQ(f.tm.machine->screen().cursor_row(), 49);
}

TEST(ConfigurationBox, RowsAndFields) {
  PrintFixture f(50);
  BoxContents box{fit("Test Printer", 50), "LPT1", false, 132, form_file_name("FORMS\\INVOICE01"), 2};
  // The box takes the six rows 44 to 49 and leaves row 50 to the message line.
  show_configuration_box(f.machine().screen(), 50, box);
  const std::string h(56, '\xC4');
  EXPECT_EQ(f.screen_row(44), "\xDA" + h + " Print Configuration \xC4\xBF");
  EXPECT_EQ(f.screen_row(45), "\xB3        Printer: " + fit("Test Printer", 50) + blanks(11) + "\xB3");
  EXPECT_EQ(f.screen_row(46), "\xB3 Logical Device: LPT1" + blanks(57) + "\xB3");
  EXPECT_EQ(f.screen_row(47), "\xB3    Orientation: Portrait " + blanks(26) + "\xB3 132 column print width  \xB3");
  // The name has 12 columns here, so the longer path is cut after "INVOIC".
  EXPECT_EQ(f.screen_row(48), "\xB3           File: FORMS\\INVOIC" + blanks(23) + "\xB3   2 copy(s)" + blanks(13) + "\xB3");
  EXPECT_EQ(f.screen_row(49), "\xC0\xC4 Brevano " + std::string(68, '\xC4') + "\xD9");
  EXPECT_EQ(f.attr(44, 1), 12);
  EXPECT_FALSE(f.tm.machine->screen().cursor_visible());

  // Drawing again over the first box shows that shorter values are padded: 79 to four places, the
  // file name to twelve, with nothing of the old text left.
  box.print_width = 79;
  box.landscape = true;
  box.file_name = form_file_name("A");
  show_configuration_box(f.machine().screen(), 50, box);
  EXPECT_EQ(f.screen_row(47).substr(18, 9), "Landscape");
  EXPECT_EQ(f.screen_row(47).substr(54, 4), "  79");
  EXPECT_EQ(f.screen_row(48).substr(18, 12), "A.FRM       ");
}

TEST(ErrorTrap, TableOfCodes) {
  PrintFixture f;
  int calls = 0;
  // The action throws on its first calls and then succeeds, so calls tells how often the trap ran
  // it: three failures make four calls. The counter is shared, hence the reset before each case.
  auto failing = [&](int code, int times) {
    return [&calls, code, times] {
      if (calls++ < times) throw host::RuntimeError(code);
    };
  };
  // 24: retried at once, nothing shown.
  calls = 0;
  EXPECT_EQ(f.trap.guarded(failing(24, 3)), Outcome::Done);
  EXPECT_EQ(calls, 4);
  EXPECT_TRUE(f.tm.tones->played.empty());
  // 62: continue silently.
  calls = 0;
  EXPECT_EQ(f.trap.guarded(failing(62, 1)), Outcome::PastEnd);
  EXPECT_EQ(calls, 1);
  // 25 and a key other than Esc: retried.
  calls = 0;
  f.tm.keys->push(host::Key{' ', 0});
  EXPECT_EQ(f.trap.guarded(failing(25, 1)), Outcome::Done);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(f.screen_row(25).substr(0, 31), "[ 99] \xAE\xAE\xAE Printer Not Ready \xAF\xAF\xAF");
  // 27 and Esc: a cancelled printer error (which clears print-allowed).
  calls = 0;
  // No key is pushed, so the wait is answered with Esc, and the failures still to come are never
  // retried.
  EXPECT_EQ(f.trap.guarded(failing(27, 5)), Outcome::CancelledPrinterError);
  EXPECT_EQ(f.tm.machine->announcements().back().substr(0, 26), "[ 99] \xAE\xAE\xAE Out of Paper \xAF\xAF\xAF");
  // 76 with Esc: a cancelled file error (which cancels the load), message 401.
  calls = 0;
  EXPECT_EQ(f.trap.guarded(failing(76, 5)), Outcome::CancelledFileError);
  EXPECT_EQ(f.tm.machine->announcements().back().substr(0, 27), "[401] \xAE\xAE\xAE Bad Path Name \xAF\xAF\xAF");
}

TEST(ErrorTrap, OtherCodesShowTheBoxAndEnd) {
  PrintFixture f;
  // Row 3 counted from 0 is screen row 4; the first text of the box is expected on the row below.
  f.tm.machine->screen().set_cursor(3, 0);
  try {
    // For such a code guarded() does not return an Outcome but leaves by ProgramEnd, so reaching
    // the next line is a failure.
    f.trap.guarded([] { throw host::RuntimeError(9); });
    FAIL() << "the program did not end";
  } catch (const host::ProgramEnd& e) {
    EXPECT_NE(e.status, 0);
  }
  EXPECT_EQ(f.screen_row(5), fit("  Unexpected error ( 9) encountered.", 58) + blanks(22));
  EXPECT_EQ(f.screen_row(6), "  Please note these codes and what your were just doing.  " + blanks(22));
  EXPECT_EQ(f.screen_row(8), fit("  (Any key to continue)", 58) + blanks(22));
  EXPECT_EQ(f.attr(5, 1), 0x07);
}

TEST(ErrorTrap, FaultCodes) {
  // Standard exceptions get numbers like those of runtime errors; out_of_range gives 9, the code
  // that ends the program in the test above.
  EXPECT_EQ(fault_code(std::out_of_range("x")), 9);
  EXPECT_EQ(fault_code(std::bad_alloc()), 7);
  EXPECT_EQ(fault_code(std::runtime_error("x")), 5);
}

}  // namespace
}  // namespace bv::print
