#include "config/screen_type_dialog.h"

#include <array>

#include "common/machine_routines.h"
#include "config/config_texts.h"
#include "config/reported_save.h"
#include "config/screen_parts.h"
#include "host/key.h"

namespace bv::config {

namespace {

// Foreground and background of the six roles for each screen type; CGA
// black & white and CGA grey scale share one set. The type itself is not
// stored anywhere.
constexpr std::array<std::array<int, 12>, 4> kPresets = {{
    {7, 0, 0, 7, 0, 7, 0, 7, 7, 0, 7, 0},      // 1 TTL monochrome
    {7, 0, 14, 3, 0, 7, 14, 5, 0, 5, 7, 0},    // 2 CGA black & white
    {7, 0, 14, 3, 0, 7, 14, 5, 0, 5, 7, 0},    // 3 CGA grey scale
    {0, 7, 0, 3, 15, 1, 14, 4, 15, 1, 14, 3},  // 4 colour
}};

}  // namespace

void screen_type_dialog(ConfigState& c) {
  draw_box(c, screen_type_box(), Role::RowColumn);
  cursor_on(c.m, true);
  prompt_line(c, texts::kChooseMonitorType);
  const std::uint8_t key = read_key(c.m, choice_keys("1234"));
  if (key == host::key::kEsc || key == host::key::kEnter) {
    restore_menu_screen(c);
    return;
  }
  c.colours.values = kPresets[static_cast<std::size_t>(key - '1')];
  prompt_line(c, texts::kStoringScreen);
  save_colours_reported(c);
  restore_menu_screen(c);
}

}  // namespace bv::config
