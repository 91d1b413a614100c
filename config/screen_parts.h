#pragma once
// What every dialog draws with: the screen it draws on, the colours of a
// screen role, the prompt line on row 25, boxes, the list screen, and the
// menu screen that comes back when a dialog ends.
#include <cstdint>

#include "common/bytes.h"
#include "common/screen_roles.h"
#include "common/settings.h"
#include "config/bios_routines.h"
#include "config/boxes.h"
#include "host/text_screen.h"

namespace bv::config {

inline constexpr int kPromptRow = 25;

// The screen the dialogs draw on, lent by the menu's run flow: the text
// screen (teletype output, cursor, colours, video memory), FORM.CFG's no-snow
// flag for the video routines, and the menu screen as it was first drawn.
struct DialogScreen {
  host::TextScreen& text;
  bool no_snow = false;
  const ScreenBuffer& menu;
};

// Text written straight into video memory of page 0 from (row, column),
// counted from 1, in attribute: the write the program shares with the print
// program. The cursor does not move.
void write_video(const DialogScreen& screen, const Bytes& text, int row, int column, int attribute);

std::uint8_t role_attribute(const ScreenColours& colours, Role role);
// The colours of teletype output from now on.
void set_colours(host::TextScreen& screen, std::uint8_t attribute);
// Cursor to (row, column), counted from 1.
void locate(host::TextScreen& screen, int row, int column);
void cursor_on(host::TextScreen& screen, bool on);

// The keys a dialog's choice takes: the choices, Esc and Enter.
Bytes choice_keys(const Bytes& choices);

// Row 25 cleared in the status-line colours, then text from column 1; the
// cursor stays on, right after the text. An empty text only clears the row.
void prompt_line(host::TextScreen& screen, const ScreenColours& colours, const Bytes& text);
// Each line straight into video memory in the role's colours, then an empty
// prompt line with the cursor on.
void draw_box(const DialogScreen& screen, const ScreenColours& colours, const Box& box, Role role);
// The whole screen cleared in the file-directory colours, cursor on at 1,1.
void clear_list_screen(host::TextScreen& screen, const ScreenColours& colours);

// The copies of the menu screen, page 0, without waiting for the retrace.
void save_menu_screen(const host::TextScreen& screen, ScreenBuffer& menu);
void restore_menu_screen(const DialogScreen& screen);

}  // namespace bv::config
