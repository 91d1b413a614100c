#include "config/colour_editor.h"

#include "common/beep.h"
#include "common/machine_routines.h"
#include "config/bios_routines.h"
#include "config/colour_chart.h"
#include "config/colour_screen_background.h"
#include "config/config_texts.h"
#include "config/number_entry.h"
#include "config/reported_save.h"
#include "config/screen_parts.h"
#include "host/key.h"

namespace bv::config {

namespace {

constexpr int kLastForeground = 15;
constexpr int kLastBackground = 7;
constexpr int kLastClearedRow = 24;

// The prompt picture with the role's name in place of its "&".
Bytes colour_prompt(const Bytes& picture, Role role) {
  Bytes text = picture;
  text.replace(text.find('&'), 1, role_name(role));
  return text;
}

// Asks for one colour of a role until a number in 0..last is entered or
// the user presses Esc; false after Esc.
bool ask_colour(ConfigState& c, const Bytes& picture, Role role, int last, int& colour) {
  for (;;) {
    prompt_line(c, "");
    cursor_on(c.m, true);
    c.m.screen().print(colour_prompt(picture, role));
    int number = colour;
    if (number_entry(c.m, number) == host::key::kEsc) return false;
    if (number >= 0 && number <= last) {
      colour = number;
      return true;
    }
    short_beep(c.m.speaker());
  }
}

void draw_colour_screen(ConfigState& c, const ScreenColours& working) {
  const std::uint8_t drawing_area = role_attribute(working, Role::DrawingArea);
  set_colours(c.m, drawing_area);
  scroll_window(c.m, ScrollDirection::Up, 0, drawing_area, 0, 0, kLastClearedRow - 1, host::TextScreen::kColumns - 1);
  cursor_on(c.m, false);
  draw_colour_screen_background(c.m, c.settings.no_snow);
  draw_colour_chart(c.m);
  for (const Role role : kRoles) draw_role_marker(c.m, role, false);
  for (const Role role : kRoles) draw_role_sample(c.m, working, role);
}

}  // namespace

void colour_editor(ConfigState& c) {
  cursor_on(c.m, false);
  locate(c.m, 1, 1);
  ScreenColours working = c.colours;
  draw_colour_screen(c, working);

  for (;;) {
    prompt_line(c, texts::kEnterRole);
    const std::uint8_t key = read_key(c.m, choice_keys("123456"));
    if (key == host::key::kEsc || key == host::key::kEnter) break;
    const Role role = kRoles[static_cast<std::size_t>(key - '1')];
    draw_role_marker(c.m, role, true);
    cursor_on(c.m, false);
    // A new foreground alone is kept, but the sample shows it only once a
    // background has been accepted too.
    int& foreground = working.foreground(role);
    int& background = working.background(role);
    ask_colour(c, texts::kEnterForeground, role, kLastForeground, foreground);
    if (ask_colour(c, texts::kEnterBackground, role, kLastBackground, background)) draw_role_sample(c.m, working, role);
    draw_role_marker(c.m, role, false);
    cursor_on(c.m, false);
  }

  c.colours = working;
  prompt_line(c, texts::kStoringScreen);
  save_colours_reported(c);
  restore_menu_screen(c);
}

}  // namespace bv::config
