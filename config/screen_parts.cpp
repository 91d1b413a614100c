#include "config/screen_parts.h"

#include "common/machine_routines.h"
#include "host/key.h"

namespace bv::config {

namespace {

constexpr int kPromptWidth = 79;
constexpr int kPage = 0;
// The screen copies never wait for the retrace.
constexpr bool kCopyNoSnow = true;

}  // namespace

std::uint8_t role_attribute(const ScreenColours& colours, Role role) {
  return screen_attribute(colours.foreground(role), colours.background(role));
}

Bytes choice_keys(const Bytes& choices) { return choices + byte(host::key::kEsc) + byte(host::key::kEnter); }

void set_colours(host::Machine& m, std::uint8_t attribute) { m.screen().set_text_attr(attribute); }

void locate(host::Machine& m, int row, int column) { m.screen().set_cursor(row - 1, column - 1); }

void cursor_on(host::Machine& m, bool on) { m.screen().set_cursor_visible(on); }

void prompt_line(ConfigState& c, const Bytes& text) {
  cursor_on(c.m, false);
  locate(c.m, kPromptRow, 1);
  set_colours(c.m, role_attribute(c.colours, Role::StatusLine));
  c.m.screen().print(blanks(kPromptWidth));
  locate(c.m, kPromptRow, 1);
  cursor_on(c.m, true);
  c.m.screen().print(text);
}

void draw_box(ConfigState& c, const Box& box, Role role) {
  const int attribute = role_attribute(c.colours, role);
  int row = box.row;
  for (const Bytes& line : box.lines) write_video(c.m, line, row++, box.column, attribute, kPage, c.settings.no_snow);
  prompt_line(c, "");
  cursor_on(c.m, true);
}

void clear_list_screen(ConfigState& c) {
  const std::uint8_t attribute = role_attribute(c.colours, Role::FileDirectory);
  set_colours(c.m, attribute);
  c.m.screen().clear(attribute);
  locate(c.m, 1, 1);
  cursor_on(c.m, true);
}

void save_menu_screen(ConfigState& c) { save_screen(c.m, c.menu_screen, kPage, kCopyNoSnow); }

void restore_menu_screen(ConfigState& c) { restore_screen(c.m, c.menu_screen, kPage, kCopyNoSnow); }

}  // namespace bv::config
