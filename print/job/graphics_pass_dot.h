#pragma once
// Box graphics on dot-matrix printers: the graphics part of a strip's row as
// a double-density bit image in two passes of the print head, or as
// characters for printers that have them (box table type 0); every row
// leaves the line spacing set for its own CR LF.
#include "print/io/output_channel.h"
#include "print/page/job_setup.h"
#include "print/page/row_cache.h"
#include "print/page/strip.h"

namespace bv::print {

void graphics_pass_dot(const JobSetup& job, int row, const Strip& strip, OutputChannel& out, RowCache& rows);

}  // namespace bv::print
