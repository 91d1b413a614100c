#pragma once
// The configuration program's flow: start-up, the menu drawn over whatever
// the screen holds, and the main loop that runs a dialog for keys 1 to 6
// until Esc (or the end of the keyboard input) ends the program. The run flow
// is the one place below main that holds the machine: it owns the run's
// state and lends each dialog the parts it uses.
#include <functional>

#include "common/settings.h"
#include "config/bios_routines.h"
#include "config/dialog_parts.h"
#include "config/reported_save.h"
#include "host/machine.h"

namespace bv::config {

// The exit status of a run that a fault of the program ended.
inline constexpr int kProgramFaultStatus = 70;

// The whole run as main starts it: the program, then the end of the machine
// (last screen snapshot, terminal restored). Returns the exit status: 0, 1
// when FORM.VID is missing, or kProgramFaultStatus when a fault of the
// program ended the run, which then says so on standard error once the
// terminal is restored.
int run_and_finish(host::Machine& machine, const SettingsFolder& settings_folder = {});

// The program itself, over FORM.CFG, FORM.VID and form.col of the settings
// folder; returns 0, or 1 when FORM.VID is missing. A fault of the program
// goes on to the caller as its exception.
int run_config_program(host::Machine& machine, const SettingsFolder& settings_folder = {});

// Runs one dialog. A host RuntimeError that escapes it comes from a file or
// device operation, whose failure the program skips: the dialog is given up
// and the menu screen comes back. Any other exception is a fault of the
// program and goes on.
void run_dialog_guarded(const std::function<void()>& dialog, const DialogScreen& screen);

// What the run flow lends the dialogs of its machine; a test that runs one
// dialog alone is lent the same. The parts' screen brings back menu_screen;
// the saves report a failure in colours (the run's colours as they are then)
// and write the files of the settings folder.
struct Saves {
  SaveSettings settings;
  SaveColours colours;
};
DialogParts dialog_parts_of(host::Machine& machine, const ScreenBuffer& menu_screen, bool no_snow);
Saves saves_of(const host::Drives& drives, const DialogParts& parts, const ScreenColours& colours,
               const SettingsFolder& settings_folder = {});

}  // namespace bv::config
