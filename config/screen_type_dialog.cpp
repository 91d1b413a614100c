#include "config/screen_type_dialog.h"

#include <array>

#include "common/machine_routines.h"
#include "common/numbered_table.h"
#include "config/config_texts.h"
#include "config/screen_parts.h"
#include "host/key.h"

namespace bv::config {

namespace {

// Foreground and background of the six roles for each screen type, numbered
// as the box numbers them; CGA black & white and CGA grey scale share one
// set. The type itself is not stored anywhere.
constexpr OneBased<std::array<int, 12>, 4> kPresets{{{
    {7, 0, 0, 7, 0, 7, 0, 7, 7, 0, 7, 0},      // 1 TTL monochrome
    {7, 0, 14, 3, 0, 7, 14, 5, 0, 5, 7, 0},    // 2 CGA black & white
    {7, 0, 14, 3, 0, 7, 14, 5, 0, 5, 7, 0},    // 3 CGA grey scale
    {0, 7, 0, 3, 15, 1, 14, 4, 15, 1, 14, 3},  // 4 colour
}}};

}  // namespace

void screen_type_dialog(ScreenColours& colours, const SaveColours& save, const DialogParts& parts) {
  host::TextScreen& screen = parts.screen.text;
  draw_box(parts.screen, colours, screen_type_box(), Role::RowColumn);
  cursor_on(screen, true);
  prompt_line(screen, colours, texts::kChooseMonitorType);
  const std::uint8_t key = read_key(parts.console, choice_keys("1234"));
  if (key == host::key::kEsc || key == host::key::kEnter) {
    restore_menu_screen(parts.screen);
    return;
  }
  colours.values = kPresets.at(key - '0');
  prompt_line(screen, colours, texts::kStoringScreen);
  save(colours);
  restore_menu_screen(parts.screen);
}

}  // namespace bv::config
