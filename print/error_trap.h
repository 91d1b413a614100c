#pragma once
// The error trap: every file and device operation of the print program runs
// through guarded(), which turns a host RuntimeError into what the trap's
// table says: retry the same operation, continue after it, or end.
#include <functional>

#include "print/run_state.h"

namespace bv::print {

// True when op completed; false when the trap continued after the failure
// (input past end of file, or the user cancelled with Esc).
bool guarded(PrintRun& run, const std::function<void()>& op);

// The unexpected-error box with the code, a key, and the end of the program.
[[noreturn]] void unexpected_error(PrintRun& run, int code);

// The run-time error code of an internal fault: 9 for an index out of range,
// 7 for out of memory, 5 for anything else.
int fault_code(const std::exception& e);

}  // namespace bv::print
