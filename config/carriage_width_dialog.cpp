#include "config/carriage_width_dialog.h"

#include <array>

#include "common/machine_routines.h"
#include "common/picture.h"
#include "config/config_texts.h"
#include "config/reported_save.h"
#include "config/screen_parts.h"
#include "host/key.h"

namespace bv::config {

namespace {

constexpr std::array<int, 4> kWidths = {79, 80, 132, 170};
constexpr int kCurrentWidthRow = 24;

}  // namespace

void carriage_width_dialog(ConfigState& c) {
  draw_box(c, carriage_width_box(), Role::RowColumn);
  cursor_on(c.m, false);
  locate(c.m, kCurrentWidthRow, 1);
  set_colours(c.m, role_attribute(c.colours, Role::StatusLine));
  // A width too wide for its three columns shows whole after a "%".
  c.m.screen().print(format_picture(texts::kCurrentWidth, {static_cast<long>(c.settings.carriage_width)}));
  cursor_on(c.m, true);
  prompt_line(c, texts::kChooseWidth);
  const std::uint8_t key = read_key(c.m, choice_keys("1234"));
  if (key == host::key::kEsc || key == host::key::kEnter) {
    restore_menu_screen(c);
    return;
  }
  c.settings.carriage_width = kWidths[static_cast<std::size_t>(key - '1')];
  prompt_line(c, texts::kSavingWidth);
  save_settings_reported(c);
  restore_menu_screen(c);
}

}  // namespace bv::config
