/*
 * Holds the drawing steps the dialogs share, on two separate paths. Teletype output goes through
 * the cursor and the current colours of the text screen, while box lines go straight to video
 * memory with an attribute of their own. A dialog ends by copying the saved menu screen back over
 * whatever it drew.
 */
#include "config/screen_parts.h"

#include "common/machine_routines.h"
#include "host/key.h"

namespace bv::config {

namespace {

// One short of an 80-column row: a character in the last column of row 25 would move the cursor on
// and scroll the screen.
constexpr int kPromptWidth = 79;
constexpr int kPage = 0;
// The screen copies never wait for the retrace.
constexpr bool kCopyNoSnow = true;

}  // namespace

std::uint8_t role_attribute(const ScreenColours& colours, Role role) {
  return screen_attribute(colours.foreground(role), colours.background(role));
}

Bytes choice_keys(const Bytes& choices) { return choices + byte(host::key::kEsc) + byte(host::key::kEnter); }

void set_colours(host::TextScreen& screen, std::uint8_t attribute) { screen.set_text_attr(attribute); }

// Callers count from 1, TextScreen from 0: (25, 1) becomes (24, 0).
void locate(host::TextScreen& screen, int row, int column) { screen.set_cursor(row - 1, column - 1); }

void cursor_on(host::TextScreen& screen, bool on) { screen.set_cursor_visible(on); }

void prompt_line(host::TextScreen& screen, const ScreenColours& colours, const Bytes& text) {
  cursor_on(screen, false);
  locate(screen, kPromptRow, 1);
  // These colours stay set after the return, so later teletype output uses them until set_colours
  // is called again.
  set_colours(screen, role_attribute(colours, Role::StatusLine));
  screen.print(blanks(kPromptWidth));
  locate(screen, kPromptRow, 1);
  cursor_on(screen, true);
  screen.print(text);
}

void write_video(const DialogScreen& screen, const Bytes& text, int row, int column, int attribute) {
  // The bv:: is needed: this function's own name hides the shared routine.
  bv::write_video(screen.text, text, row, column, attribute, kPage, screen.no_snow);
}

void draw_box(const DialogScreen& screen, const ScreenColours& colours, const Box& box, Role role) {
  const int attribute = role_attribute(colours, role);
  int row = box.row;
  for (const Bytes& line : box.lines) write_video(screen, line, row++, box.column, attribute);
  prompt_line(screen.text, colours, "");
  cursor_on(screen.text, true);
}

void clear_list_screen(host::TextScreen& screen, const ScreenColours& colours) {
  const std::uint8_t attribute = role_attribute(colours, Role::FileDirectory);
  set_colours(screen, attribute);
  screen.clear(attribute);
  locate(screen, 1, 1);
  cursor_on(screen, true);
}

void save_menu_screen(const host::TextScreen& screen, ScreenBuffer& menu) {
  save_screen(screen, menu, kPage, kCopyNoSnow);
}

void restore_menu_screen(const DialogScreen& screen) { restore_screen(screen.text, screen.menu, kPage, kCopyNoSnow); }

}  // namespace bv::config
