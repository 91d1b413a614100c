#pragma once
// The print program from start to end.
#include "host/machine.h"
#include "print/startup/command_line.h"
#include "print/state/exit_status.h"

namespace bv::print {

int run_print_program(host::Machine& m, const CommandLine& command_line);

}  // namespace bv::print
