#pragma once
// The print program's steps take the machine's console (host/console.h): the
// wait for a key (the run flow's before-wait hook flushes the printer output
// first), the look for a key while printing, and a message said to the user's
// terminal. Its key read is the shared one, read_key of
// common/machine_routines.h.
#include "common/machine_routines.h"
#include "host/console.h"

namespace bv::print {

using host::Console;

}  // namespace bv::print
