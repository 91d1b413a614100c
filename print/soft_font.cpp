#include "print/steps.h"

namespace bv::print {

// Not built yet: does nothing, so the run flow around it runs as it will.
void download_soft_font(PrintRun&) {}

}  // namespace bv::print
