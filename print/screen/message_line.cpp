/*
 * Writes the bottom screen row: status, busy word, progress texts and numbered messages. Printing
 * status, job screen set-up and progress are at first only noted in held_, and write_held_back
 * puts them on the screen later. Methods that draw at once call show_held_back before that,
 * directly or through another method, so that the order on the screen stays the order of the
 * requests. The write_ methods leave that step out.
 */
#include "print/screen/message_line.h"

#include <algorithm>
#include <vector>

#include "common/beep.h"
#include "common/machine_routines.h"
#include "common/picture.h"

namespace bv::print {

namespace {

// The three layouts of a numbered message: number, text field, what follows.
const Bytes kNoticePicture = "[###] \\" + blanks(69) + "\\";
// The prompts stand before the pictures built from them, since these constants are initialised
// from top to bottom.
const Bytes kWaitPrompt = "[any key to continue]";
const Bytes kFileErrorPrompt = "[Esc] to cancel - any key to continue";
// This layout takes 6 + 46 + 3 + 21 = 76 characters and the file error one 77, both within the 80
// that write_clear blanks.
const Bytes kWaitPicture = "[###] \\" + blanks(44) + "\\   " + kWaitPrompt;
const Bytes kFileErrorPicture = "[###] \\" + blanks(31) + "\\ " + kFileErrorPrompt;

void set_screen_colours(host::TextScreen& screen, int foreground, int background) {
  screen.set_text_attr(screen_attribute(foreground, background));
}

}  // namespace

std::vector<std::string> key_prompts() { return {kWaitPrompt, kFileErrorPrompt}; }

void MessageLine::set_colours(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

std::uint8_t MessageLine::attribute() const { return screen_attribute(foreground_, background_); }

void MessageLine::use_message_colours() {
  show_held_back();
  set_screen_colours(screen_, foreground_, background_);
}

void MessageLine::clear() {
  show_held_back();
  write_clear();
}

void MessageLine::show_status_text(const Bytes& text) {
  show_held_back();
  write_status_text(text);
}

void MessageLine::show_busy_word(const Bytes& word) {
  show_held_back();
  write_busy_word(word);
}

void MessageLine::show_at(int column, const Bytes& text) {
  show_held_back();
  write_at(column, text);
}

// A new print step covers the whole line, the cursor and the colours: what
// an earlier form held back would be written over unseen.
void MessageLine::show_printing_status() {
  held_ = HeldBack{};
  held_.printing_status = true;
}

// Held progress is written first because write_held_back puts the job screen ahead of it. A held
// printing status can stay, as it goes out before both.
void MessageLine::begin_job_screen() {
  if (held_.progress_count > 0) write_held_back();
  held_.job_screen = true;
}

// The picture is kept by pointer, so it must live until the text is written.
void MessageLine::hold_progress(const Progress& progress) {
  // Writing out a full array resets the count to 0, which keeps the index below in range.
  if (held_.progress_count == held_.progress.size()) write_held_back();
  held_.progress[held_.progress_count++] = progress;
}

// In the order they were asked for, as each would have been written then.
void MessageLine::write_held_back() {
  const HeldBack held = held_;
  // Emptied before the writing starts, so nothing held is written twice.
  held_ = HeldBack{};
  if (held.printing_status) {
    write_status_text(fixed::kAbortPrinting);
    write_busy_word(fixed::kPrinting);
  }
  if (held.job_screen) {
    screen_.set_cursor_visible(false);
    set_screen_colours(screen_, foreground_, background_);
  }
  for (std::size_t held_text = 0; held_text < held.progress_count; ++held_text) {
    const Progress& progress = held.progress[held_text];
    std::vector<PictureValue> values(progress.numbers.begin(), progress.numbers.begin() + progress.count);
    write_at(progress.column, format_picture(*progress.picture, values));
  }
}

void MessageLine::write_clear() { write_video(screen_, blanks(80), bottom_row_, 1, attribute(), 0, no_snow_); }

// column counts from 1 and the screen from 0: column 1 with bottom row 25 is row 24, column 0.
void MessageLine::locate(int column, bool visible) {
  screen_.set_cursor(bottom_row_ - 1, column - 1);
  screen_.set_cursor_visible(visible);
}

// Blanks the whole row, so a busy word has to be written after it.
void MessageLine::write_status_text(const Bytes& text) {
  write_clear();
  set_screen_colours(screen_, foreground_, background_);
  locate(1, true);
  screen_.print(text);
}

void MessageLine::write_busy_word(const Bytes& word) {
  // The background is kept from the current attribute: 0x1F gives 1, and so does 0x9F, as the mask
  // drops bit 7.
  const int background = (screen_.text_attr() >> 4) & 7;
  set_screen_colours(screen_, foreground_ + 16, background);
  locate(fixed::kBusyWordColumn, screen_.cursor_visible());
  screen_.print(word);
}

void MessageLine::write_at(int column, const Bytes& text) {
  host::TextScreen& screen = screen_;
  const int first = column - 1;
  const int end = first + static_cast<int>(text.size());
  const bool plain =
      std::none_of(text.begin(), text.end(), [](char byte) { return byte == '\r' || byte == '\n' || byte == '\a'; });
  // With 80 columns, 5 characters at column 76 give end 80: the cursor would land past the row, so
  // print takes over, as it does for control characters.
  if (first < 0 || end >= host::TextScreen::kColumns || !plain) {
    screen.set_cursor(bottom_row_ - 1, first);
    screen.print(text);
    return;
  }
  // Within the row, teletype output only puts the characters in the current
  // colours and moves the cursor past them, and only the cells that change
  // are written.
  const int page = screen.active_page();
  const std::uint8_t attr = screen.text_attr();
  for (int offset = 0; offset < static_cast<int>(text.size()); ++offset)
    screen.put(page, bottom_row_ - 1, first + offset, static_cast<std::uint8_t>(text[static_cast<std::size_t>(offset)]),
               attr);
  screen.set_cursor(bottom_row_ - 1, end);
}

// A layout on the cleared message line, in the colours current now.
void MessageLine::show_layout(const Bytes& picture, fixed::Message number, const Bytes& text) {
  show_held_back();
  write_clear();
  locate(1, true);
  const Bytes line = format_picture(picture, {static_cast<long>(number), text});
  screen_.print(line);
  console_.announce(line);
  beep_pattern(speaker_);
}

void MessageLine::show_notice(fixed::Message number, const Bytes& text) {
  // Needed first, because show_layout prints in whatever colours are current.
  use_message_colours();
  show_layout(kNoticePicture, number, text);
}

std::uint8_t MessageLine::show_and_wait(fixed::Message number, const Bytes& text) {
  show_layout(kWaitPicture, number, text);
  const std::uint8_t key = read_key(console_);
  // The message has replaced the printing status, so it is put back: the status text first, as it
  // clears the row, then the busy word. The last call takes the busy word's colours off again.
  if (printing_started_) {
    show_status_text(fixed::kAbortPrinting);
    show_busy_word(fixed::kPrinting);
    use_message_colours();
  }
  return key;
}

std::uint8_t MessageLine::show_file_error(fixed::Message number, const Bytes& text) {
  show_layout(kFileErrorPicture, number, text);
  const std::uint8_t key = read_key(console_);
  // Only blanks the row; unlike show_and_wait, it does not put the printing status back.
  clear();
  return key;
}

}  // namespace bv::print
