#pragma once
// The print program from start to end.
#include "host/machine.h"
#include "print/startup/command_line.h"

namespace bv::print {

// Exit status: 0 after a normal run (printed, or cancelled by the user);
// 1 when the program ended on a fatal error (FORM.VID or the driver missing,
// a missing form file, the unexpected-error box); 2 when a load error meant
// that nothing was printed.
int run_print_program(host::Machine& m, const CommandLine& command_line);

}  // namespace bv::print
