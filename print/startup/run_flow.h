#pragma once
// The print program from start to end.
#include "common/settings.h"
#include "host/machine.h"
#include "print/screen/console.h"
#include "print/startup/command_line.h"
#include "print/state/exit_status.h"

namespace bv::print {

// The whole run on the machine; the exit status.
// FORM.CFG and FORM.VID are read from the settings folder (--config-dir or
// BV_CONFIG_DIR), from the start-up folder when it names none.
int run_print_program(host::Machine& machine, const CommandLine& command_line,
                      const SettingsFolder& settings_folder = {});

}  // namespace bv::print
