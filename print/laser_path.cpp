#include "print/laser_path.h"

namespace bv::print {

// Not built yet: laser printers get no output.
void laser_job(PrintRun&) {}

}  // namespace bv::print
