#pragma once
// The print program from start to end.
#include "host/machine.h"
#include "print/screen/console.h"
#include "print/startup/command_line.h"
#include "print/state/exit_status.h"

namespace bv::print {

// The whole run on the machine; the exit status.
int run_print_program(host::Machine& machine, const CommandLine& command_line);

}  // namespace bv::print
