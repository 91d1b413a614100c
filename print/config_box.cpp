#include "print/steps.h"

namespace bv::print {

// Not built yet: does nothing, so the run flow around it runs as it will.
void show_configuration_box(PrintRun&) {}

}  // namespace bv::print
