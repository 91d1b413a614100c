#include "print/steps.h"

namespace bv::print {

// Not built yet: does nothing, so the run flow around it runs as it will.
void print_job(PrintRun&) {}

}  // namespace bv::print
