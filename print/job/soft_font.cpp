#include "print/job/soft_font.h"

namespace bv::print {

// Not built yet: does nothing, so the run flow around it runs as it will.
void download_soft_font(const Settings&, bool, FileAccess&, OutputChannel&) {}

}  // namespace bv::print
