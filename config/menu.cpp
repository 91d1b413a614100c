// The run flow owns the run's state and lends each dialog the parts it uses:
//   SettingsFolder where FORM.CFG, FORM.VID and form.col are: the current
//                  directory, or the folder main was given;
//   ScreenColours  FORM.VID: loaded at start-up; the screen type dialog and
//                  the colour editor change and save it; every dialog and
//                  every prompt line draws in it;
//   Settings       FORM.CFG: loaded at start-up; the data path, output
//                  device, driver and carriage width dialogs each change
//                  their value and save the whole;
//   the driver description of the configured driver: read at start-up,
//                  changed by the driver chooser;
//   the menu screen: saved once the menu is drawn, brought back by the
//                  dialogs, never changed;
//   DialogParts and Saves: the screen, the machine's console, the speaker
//                  and the two saves over the drives.
#include "config/menu.h"

#include <cstdio>
#include <exception>
#include <string>

#include "common/beep.h"
#include "common/machine_routines.h"
#include "config/carriage_width_dialog.h"
#include "config/colour_editor.h"
#include "config/config_texts.h"
#include "config/data_path_dialog.h"
#include "config/driver_chooser.h"
#include "config/driver_list.h"
#include "config/output_device_dialog.h"
#include "config/screen_parts.h"
#include "config/screen_type_dialog.h"
#include "host/key.h"
#include "host/runtime_error.h"

namespace bv::config {

namespace {

enum class MenuChoice { ScreenType = 1, ScreenColours, DataDirectory, PrinterPort, PrinterType, CarriageWidth };

int form_vid_missing(host::Machine& machine) {
  machine.screen().print(texts::kFormVidMissing);
  machine.screen().new_line();
  machine.announce(texts::kFormVidMissing);
  beep_pattern(machine.speaker());
  return 1;
}

// The description of the configured driver, or empty when that file does not exist.
Bytes current_driver_description(host::Drives& drives, const Settings& settings) {
  if (!exists(drives, settings.driver_file)) return {};
  return read_driver_description(drives, settings.driver_file);
}

}  // namespace

DialogParts dialog_parts_of(host::Machine& machine, const ScreenBuffer& menu_screen, bool no_snow) {
  return {{machine.screen(), no_snow, menu_screen}, host::console_of(machine), machine.speaker()};
}

Saves saves_of(const host::Drives& drives, const DialogParts& parts, const ScreenColours& colours,
               const SettingsFolder& settings_folder) {
  return {[&drives, &parts, &colours, settings_folder](const Settings& settings) {
            return save_reported(
                kSettingsFileName, [&] { save_settings(drives, settings, settings_folder); }, parts, colours);
          },
          [&drives, &parts, &colours, settings_folder](const ScreenColours& saved) {
            return save_reported(
                kColoursFileName, [&] { save_screen_colours(drives, saved, settings_folder); }, parts, colours);
          }};
}

void run_dialog_guarded(const std::function<void()>& dialog, const DialogScreen& screen) {
  try {
    dialog();
  } catch (const host::RuntimeError&) {
    restore_menu_screen(screen);
  }
}

int run_config_program(host::Machine& machine, const SettingsFolder& settings_folder) {
  ScreenColours colours;
  if (!load_screen_colours(machine.drives(), colours, skip_failures, settings_folder)) return form_vid_missing(machine);
  Settings settings = load_settings(machine.drives(), skip_failures, settings_folder);
  Bytes driver_description = current_driver_description(machine.drives(), settings);

  ScreenBuffer menu_screen{};
  const DialogParts parts = dialog_parts_of(machine, menu_screen, settings.no_snow);
  const Saves saves = saves_of(machine.drives(), parts, colours, settings_folder);
  // Over whatever the caller left on the screen; the box ends with an empty
  // prompt line and the cursor on.
  draw_box(parts.screen, colours, menu_box(), Role::StatusLine);
  save_menu_screen(machine.screen(), menu_screen);

  const auto run_dialog = [&](MenuChoice choice) {
    switch (choice) {
      case MenuChoice::ScreenType: return screen_type_dialog(colours, saves.colours, parts);
      case MenuChoice::ScreenColours:
        return colour_editor(colours, saves.colours, parts, machine.drives(), settings_folder);
      case MenuChoice::DataDirectory:
        return data_path_dialog(settings, colours, saves.settings, parts, machine.drives());
      case MenuChoice::PrinterPort:
        return output_device_dialog(settings, colours, saves.settings, parts, machine.devices());
      case MenuChoice::PrinterType:
        return choose_driver(settings, driver_description, colours, saves.settings, parts, machine.drives());
      case MenuChoice::CarriageWidth: return carriage_width_dialog(settings, colours, saves.settings, parts);
    }
  };
  for (;;) {
    const host::Key key = parts.console.wait_key();
    if (key.ch == host::key::kEsc) break;
    if (key.ch >= '1' && key.ch <= '6') {
      const auto choice = static_cast<MenuChoice>(key.ch - '0');
      run_dialog_guarded([&] { run_dialog(choice); }, parts.screen);
    }
  }
  return 0;
}

int run_and_finish(host::Machine& machine, const SettingsFolder& settings_folder) {
  int status = 0;
  bool faulted = false;
  std::string fault;
  try {
    status = run_config_program(machine, settings_folder);
  } catch (const host::ProgramEnd& end) {
    status = end.status;
  } catch (const std::exception& error) {
    status = kProgramFaultStatus;
    faulted = true;
    fault = error.what();
  }
  machine.finish(status);
  if (faulted) std::fprintf(stderr, "bvconfig: ended by a fault of the program (%s)\n", fault.c_str());
  return status;
}

}  // namespace bv::config
