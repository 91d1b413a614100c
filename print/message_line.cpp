/*
 * Draws messages on the bottom screen row and reads the keys that answer them. Numbered messages
 * go through show_layout, which clears the row, prints the formatted line, announces it and beeps.
 * The screen's current attribute outlives each call, so the order of colour changes matters:
 * show_notice sets the message colours first, while the two waiting functions print in whatever
 * colours they find.
 */
#include "print/message_line.h"

#include "common/beep.h"
#include "common/machine_routines.h"
#include "common/picture.h"

namespace bv::print {

namespace {

// The three layouts of a numbered message: number, text field, what follows.
const Bytes kNoticePicture = "[###] \\" + blanks(69) + "\\";
const Bytes kWaitPicture = "[###] \\" + blanks(44) + "\\   [any key to continue]";
const Bytes kFileErrorPicture = "[###] \\" + blanks(31) + "\\ [Esc] to cancel - any key to continue";

void set_colours(PrintRun& run, int fg, int bg) {
  run.m.screen().set_text_attr(static_cast<std::uint8_t>(make_attribute(fg, bg) & 0xFF));
}

void clear_message_line(PrintRun& run) {
  write_video(run.m, blanks(80), run.bottom_row, 1, run.message_attr, 0, run.no_snow);
}

void locate(PrintRun& run, int row, int column, bool visible) {
  // Callers count rows and columns from 1, the screen from 0: column 70 becomes 69.
  run.m.screen().set_cursor(row - 1, column - 1);
  run.m.screen().set_cursor_visible(visible);
}

// Prints a layout on the cleared message line in the colours current now.
void show_layout(PrintRun& run, const Bytes& picture, int number, const Bytes& text) {
  clear_message_line(run);
  locate(run, run.bottom_row, 1, true);
  Bytes line = format_picture(picture, {static_cast<long>(number), text});
  run.m.screen().print(line);
  run.m.announce(line);
  beep_pattern(run.m.speaker());
}

}  // namespace

void show_status_text(PrintRun& run, const Bytes& text) {
  clear_message_line(run);
  set_colours(run, run.message_fg, run.message_bg);
  locate(run, run.bottom_row, 1, true);
  run.m.screen().print(text);
}

void show_busy_word(PrintRun& run, const Bytes& word) {
  // Bits 4 to 6 of the current attribute: 1Eh gives background 1.
  int background = (run.m.screen().text_attr() >> 4) & 7;
  set_colours(run, run.message_fg + 16, background);
  locate(run, run.bottom_row, 70, run.m.screen().cursor_visible());
  run.m.screen().print(word);
}

void show_notice(PrintRun& run, int number, const Bytes& text) {
  set_colours(run, run.message_fg, run.message_bg);
  show_layout(run, kNoticePicture, number, text);
}

std::uint8_t show_and_wait(PrintRun& run, int number, const Bytes& text) {
  show_layout(run, kWaitPicture, number, text);
  std::uint8_t key = read_key(run.m, "");
  // The message has overwritten the status row. The text goes back first because it clears the
  // whole row; the last call removes the 16 that the busy word added to the foreground.
  if (run.printing_started) {
    show_status_text(run, "[ESC] to Abort Printing");
    show_busy_word(run, "Printing");
    set_colours(run, run.message_fg, run.message_bg);
  }
  return key;
}

std::uint8_t show_file_error(PrintRun& run, int number, const Bytes& text) {
  show_layout(run, kFileErrorPicture, number, text);
  std::uint8_t key = read_key(run.m, "");
  clear_message_line(run);
  return key;
}

}  // namespace bv::print
