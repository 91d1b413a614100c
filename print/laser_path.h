#pragma once
// The laser path (printer kinds 1, 9, 12 and 13): absolute positioning.
#include "print/run_state.h"

namespace bv::print {

void laser_job(PrintRun& run);

}  // namespace bv::print
