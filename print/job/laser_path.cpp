#include "print/job/laser_path.h"

namespace bv::print {

// Not built yet: laser printers get no output.
void laser_job(const JobSetup&, OutputChannel&, MessageLine&, FileAccess&) {}

}  // namespace bv::print
