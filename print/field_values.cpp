#include "print/steps.h"

namespace bv::print {

// Not built yet: each does nothing, so the run flow around them runs as it will.
void fill_from_default_values(PrintRun&) {}
void data_file_run(PrintRun&) {}
void counter_update(PrintRun&) {}

}  // namespace bv::print
