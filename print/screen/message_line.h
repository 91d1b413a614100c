#pragma once
// The message line: the bottom screen row with the status texts ("Loading",
// "[ESC] to Abort Printing", "Printing", the progress of a job) and the
// numbered messages in their three layouts, each with the beep pattern.
//
// The run flow sets its row and colours during start-up (FORM.VID gives the
// colours, the screen height the row); until then a message shows on row 25
// in black on black, as it always did.
#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "host/speaker.h"
#include "host/text_screen.h"
#include "print/fixed_strings.h"
#include "print/screen/console.h"

namespace bv::print {

// The key prompts that end the waiting layouts.
std::vector<std::string> key_prompts();

class MessageLine {
 public:
  // The message line writes the screen, beeps and waits for the user's key.
  MessageLine(host::TextScreen& screen, host::Speaker& speaker, const Console& console)
      : screen_(screen), speaker_(speaker), console_(console) {}

  void set_colours(int foreground, int background);
  void set_bottom_row(int row) { bottom_row_ = row; }
  void set_no_snow(bool no_snow) { no_snow_ = no_snow; }
  // Once printing has started, a message that waited for a key puts the
  // printing status back afterwards.
  void set_printing_started() { printing_started_ = true; }

  int bottom_row() const { return bottom_row_; }

  // 80 blanks in the message attribute, straight into video memory.
  void clear();
  // The text from column 1 in the message colours, the cursor visible.
  void show_status_text(const Bytes& text);
  // The word at column 70, blinking in the message foreground.
  void show_busy_word(const Bytes& word);
  // The text at a column of the message line in the colours current now;
  // the cursor is left after it.
  void show_at(int column, const Bytes& text);
  // The cursor at a column of the message line, as a text ending there
  // would leave it.
  void move_cursor(int column);
  // Counts the writes to the message line, so that a caller can tell whether
  // anything else wrote it since its own last text.
  std::uint64_t revision() const { return revision_; }
  void use_message_colours();
  // The cursor hidden, as while a job writes its status line.
  void hide_cursor() { screen_.set_cursor_visible(false); }

  // Notice layout: no key is awaited.
  void show_notice(fixed::Message number, const Bytes& text);
  // Wait layout: returns the key's character (upper-cased).
  std::uint8_t show_and_wait(fixed::Message number, const Bytes& text);
  // A line for standard error beside the screen (why a file was not found,
  // in the host's words); the screen does not show it.
  void report(const std::string& line) {
    if (console_.report) console_.report(line);
  }
  // File-error layout: returns the key's character; the line is cleared after.
  std::uint8_t show_file_error(fixed::Message number, const Bytes& text);

 private:
  void show_layout(const Bytes& picture, fixed::Message number, const Bytes& text);
  void locate(int column, bool visible);
  std::uint8_t attribute() const;

  host::TextScreen& screen_;
  host::Speaker& speaker_;
  const Console& console_;
  int bottom_row_ = 25;
  int foreground_ = 0;
  int background_ = 0;
  bool no_snow_ = false;
  bool printing_started_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace bv::print
