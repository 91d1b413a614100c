/*
 * Shows the width box and the current width, waits for one key, and either leaves the settings
 * alone or stores the chosen width and saves. Both ways out put the menu screen back.
 */
#include "config/carriage_width_dialog.h"

#include "common/machine_routines.h"
#include "common/numbered_table.h"
#include "common/picture.h"
#include "config/config_texts.h"
#include "config/screen_parts.h"
#include "host/key.h"

namespace bv::config {

namespace {

// The widths by the number the box gives them.
constexpr OneBased<int, 4> kWidths{{79, 80, 132, 170}};
constexpr int kCurrentWidthRow = 24;

}  // namespace

void carriage_width_dialog(Settings& settings, const ScreenColours& colours, const SaveSettings& save,
                           const DialogParts& parts) {
  host::TextScreen& screen = parts.screen.text;
  draw_box(parts.screen, colours, carriage_width_box(), Role::RowColumn);
  cursor_on(screen, false);
  locate(screen, kCurrentWidthRow, 1);
  set_colours(screen, role_attribute(colours, Role::StatusLine));
  // A width too wide for its three columns shows whole after a "%".
  screen.print(format_picture(texts::kCurrentWidth, {static_cast<long>(settings.carriage_width)}));
  cursor_on(screen, true);
  prompt_line(screen, colours, texts::kChooseWidth);
  const std::uint8_t key = read_key(parts.console, choice_keys("1234"));
  // Enter leaves just as Esc does: nothing is changed and nothing is saved.
  if (key == host::key::kEsc || key == host::key::kEnter) {
    restore_menu_screen(parts.screen);
    return;
  }
  // The key's digit is the position in kWidths, which counts from 1: '3' - '0' = 3 gives 132. The
  // width must be set before save, which is handed these settings.
  settings.carriage_width = kWidths.at(key - '0');
  prompt_line(screen, colours, texts::kSavingWidth);
  save(settings);
  restore_menu_screen(parts.screen);
}

}  // namespace bv::config
