#pragma once
// The configuration program's flow: start-up, the menu drawn over whatever
// the screen holds, and the main loop that runs a dialog for keys 1 to 6
// until Esc (or the end of the keyboard input) ends the program.
#include "host/machine.h"

namespace bv::config {

// Returns the exit status: 0, or 1 when FORM.VID is missing.
int run_config_program(host::Machine& m);

}  // namespace bv::config
