#pragma once
// The message line: the bottom screen row with the status texts ("Loading",
// "[ESC] to Abort Printing", "Printing", the progress of a job) and the
// numbered messages in their three layouts, each with the beep pattern.
//
// The run flow sets its row and colours during start-up (FORM.VID gives the
// colours, the screen height the row); until then a message shows on row 25
// in black on black, as it always did.
//
// What a print job shows of its progress (the print step's status, the job's
// screen, "Printing line ###/###  (Form ####)" and the laser path's field and
// window numbers) is held back: only the latest of each is kept, and it is
// written when the screen can be seen (show_held_back, which the machine
// calls before it repaints the terminal, logs the screen or waits for a key,
// and at the end) or before anything else writes the screen. Whatever is
// seen is what writing each text at once would have shown; a run that
// nobody watches does no screen work for its rows.
#include <array>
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
  void use_message_colours();

  // Held back until the screen can be seen:
  // the print step's status: the line cleared, "[ESC] to Abort Printing"
  // from column 1, "Printing" blinking at column 70;
  void show_printing_status();
  // a job's screen: the cursor hidden and the message colours, as while a
  // job writes its progress;
  void begin_job_screen();
  // a job's progress: the picture with its numbers at a column. Only the
  // first number changes from call to call (the row, the field, the window),
  // and a text covers the one before it of the same picture, column and
  // other numbers: only the last of such a run is kept. A few runs are kept
  // in their order (a strip's windows, then its fields, then its rows).
  struct Progress {
    int column = 1;
    const Bytes* picture = nullptr;
    std::array<long, 3> numbers{};
    int count = 1;
  };
  void show_progress(const Progress& progress) {
    if (held_.progress_count > 0 && same_line(held_.progress[held_.progress_count - 1], progress)) {
      held_.progress[held_.progress_count - 1].numbers[0] = progress.numbers[0];
      return;
    }
    hold_progress(progress);
  }
  // Writes what is held back.
  void show_held_back() {
    if (held_.any()) write_held_back();
  }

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
  struct HeldBack {
    bool printing_status = false;
    bool job_screen = false;
    std::array<Progress, 4> progress{};
    std::size_t progress_count = 0;
    bool any() const { return printing_status || job_screen || progress_count > 0; }
  };
  // The changing number fills its three places in every picture (rows up to
  // 102, fields up to 200, windows up to 200), so such texts are of one length.
  static bool same_line(const Progress& held, const Progress& next) {
    const auto fits = [](long number) { return number >= 0 && number <= 999; };
    return held.column == next.column && held.picture == next.picture && held.count == next.count &&
           held.numbers[1] == next.numbers[1] && held.numbers[2] == next.numbers[2] && fits(held.numbers[0]) &&
           fits(next.numbers[0]);
  }
  void hold_progress(const Progress& progress);
  void write_held_back();
  void write_clear();
  void write_status_text(const Bytes& text);
  void write_busy_word(const Bytes& word);
  void write_at(int column, const Bytes& text);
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
  HeldBack held_;
};

}  // namespace bv::print
