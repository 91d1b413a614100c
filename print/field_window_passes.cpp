#include "print/page.h"

namespace bv::print {

// Not built yet: print nothing.
void field_pass(PrintRun&, int, const Strip&, PrintPath) {}
void window_pass(PrintRun&, int, const Strip&, PrintPath) {}

}  // namespace bv::print
