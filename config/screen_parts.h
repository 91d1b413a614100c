#pragma once
// What every dialog draws with: the colours of a screen role, the prompt line
// on row 25, boxes, the list screen, and the saved menu screen.
#include "common/bytes.h"
#include "config/boxes.h"
#include "config/config_state.h"

namespace bv::config {

inline constexpr int kPromptRow = 25;

std::uint8_t role_attribute(const ScreenColours& colours, Role role);
// The colours of teletype output from now on.
void set_colours(host::Machine& m, std::uint8_t attribute);
// Cursor to (row, column), counted from 1.
void locate(host::Machine& m, int row, int column);
void cursor_on(host::Machine& m, bool on);

// The keys a dialog's choice takes: the choices, Esc and Enter.
Bytes choice_keys(const Bytes& choices);

// Row 25 cleared in the status-line colours, then text from column 1; the
// cursor stays on, right after the text. An empty text only clears the row.
void prompt_line(ConfigState& c, const Bytes& text);
// Each line straight into video memory in the role's colours, then an empty
// prompt line with the cursor on.
void draw_box(ConfigState& c, const Box& box, Role role);
// The whole screen cleared in the file-directory colours, cursor on at 1,1.
void clear_list_screen(ConfigState& c);

void save_menu_screen(ConfigState& c);
void restore_menu_screen(ConfigState& c);

}  // namespace bv::config
