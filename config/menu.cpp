#include "config/menu.h"

#include <exception>

#include "common/beep.h"
#include "config/carriage_width_dialog.h"
#include "config/colour_editor.h"
#include "config/config_state.h"
#include "config/config_texts.h"
#include "config/data_path_dialog.h"
#include "config/driver_chooser.h"
#include "config/driver_list.h"
#include "config/output_device_dialog.h"
#include "config/screen_parts.h"
#include "config/screen_type_dialog.h"
#include "host/key.h"

namespace bv::config {

namespace {

enum class MenuChoice { ScreenType = 1, ScreenColours, DataDirectory, PrinterPort, PrinterType, CarriageWidth };

void run_dialog(ConfigState& c, MenuChoice choice) {
  switch (choice) {
    case MenuChoice::ScreenType: return screen_type_dialog(c);
    case MenuChoice::ScreenColours: return colour_editor(c);
    case MenuChoice::DataDirectory: return data_path_dialog(c);
    case MenuChoice::PrinterPort: return output_device_dialog(c);
    case MenuChoice::PrinterType: return choose_driver(c);
    case MenuChoice::CarriageWidth: return carriage_width_dialog(c);
  }
}

// The program never ends on a failure: every file operation is guarded
// where it happens, and should anything else fail inside a dialog, the dialog
// is given up and the menu comes back.
void run_dialog_guarded(ConfigState& c, MenuChoice choice) {
  try {
    run_dialog(c, choice);
  } catch (const std::exception&) {
    restore_menu_screen(c);
  }
}

}  // namespace

int run_config_program(host::Machine& m) {
  ConfigState c(m);
  if (!load_screen_colours(m, c.colours)) {
    m.screen().print(texts::kFormVidMissing);
    m.screen().new_line();
    m.announce(texts::kFormVidMissing);
    beep_pattern(m.speaker());
    return 1;
  }
  c.settings = load_settings(m);
  c.driver_description = read_current_driver_description(m, c.settings);

  // Over whatever the caller left on the screen; the box ends with an empty
  // prompt line and the cursor on.
  draw_box(c, menu_box(), Role::StatusLine);
  save_menu_screen(c);

  for (;;) {
    const host::Key key = m.wait_key();
    if (key.ch == host::key::kEsc) break;
    if (key.ch >= '1' && key.ch <= '6') run_dialog_guarded(c, static_cast<MenuChoice>(key.ch - '0'));
  }
  return 0;
}

}  // namespace bv::config
