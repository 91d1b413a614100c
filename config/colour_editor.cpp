#include "config/colour_editor.h"

#include "common/beep.h"
#include "common/machine_routines.h"
#include "config/bios_routines.h"
#include "config/colour_chart.h"
#include "config/colour_screen_background.h"
#include "config/config_texts.h"
#include "config/number_entry.h"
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
// the user presses Esc; false after Esc. The prompt is drawn in
// prompt_colours.
bool ask_colour(const DialogParts& parts, const ScreenColours& prompt_colours, const Bytes& picture, Role role,
                int last, int& colour) {
  host::TextScreen& screen = parts.screen.text;
  for (;;) {
    prompt_line(screen, prompt_colours, "");
    cursor_on(screen, true);
    screen.print(colour_prompt(picture, role));
    int number = colour;
    if (number_entry(screen, parts.console, number) == host::key::kEsc) return false;
    if (number >= 0 && number <= last) {
      colour = number;
      return true;
    }
    short_beep(parts.speaker);
  }
}

void draw_colour_screen(const DialogScreen& screen, const host::Drives& drives, const SettingsFolder& settings_folder,
                        const ScreenColours& working) {
  const std::uint8_t drawing_area = role_attribute(working, Role::DrawingArea);
  set_colours(screen.text, drawing_area);
  scroll_window(screen.text, ScrollDirection::Up, 0, drawing_area, 0, 0, kLastClearedRow - 1,
                host::TextScreen::kColumns - 1);
  cursor_on(screen.text, false);
  draw_colour_screen_background(screen.text, drives, settings_folder, screen.no_snow);
  draw_colour_chart(screen.text);
  for (const Role role : kRoles) draw_role_marker(screen.text, role, false);
  for (const Role role : kRoles) draw_role_sample(screen.text, working, role);
}

}  // namespace

void colour_editor(ScreenColours& colours, const SaveColours& save, const DialogParts& parts,
                   const host::Drives& drives, const SettingsFolder& settings_folder) {
  host::TextScreen& screen = parts.screen.text;
  cursor_on(screen, false);
  locate(screen, 1, 1);
  ScreenColours working = colours;
  draw_colour_screen(parts.screen, drives, settings_folder, working);

  for (;;) {
    prompt_line(screen, colours, texts::kEnterRole);
    const std::uint8_t key = read_key(parts.console, choice_keys("123456"));
    if (key == host::key::kEsc || key == host::key::kEnter) break;
    // The keys 1 to 6 are the roles' numbers.
    const Role role = static_cast<Role>(key - '0');
    draw_role_marker(screen, role, true);
    cursor_on(screen, false);
    // A new foreground alone is kept, but the sample shows it only once a
    // background has been accepted too.
    int& foreground = working.foreground(role);
    int& background = working.background(role);
    ask_colour(parts, colours, texts::kEnterForeground, role, kLastForeground, foreground);
    if (ask_colour(parts, colours, texts::kEnterBackground, role, kLastBackground, background))
      draw_role_sample(screen, working, role);
    draw_role_marker(screen, role, false);
    cursor_on(screen, false);
  }

  colours = working;
  prompt_line(screen, colours, texts::kStoringScreen);
  save(colours);
  restore_menu_screen(parts.screen);
}

}  // namespace bv::config
