#pragma once
// The dot-matrix path (printer kinds 4 to 8): the character path's rows with
// the box graphics printed as bit images.
#include "print/page.h"

namespace bv::print {

void dot_matrix_job(PrintRun& run);

// The graphics part of a strip's row as a double-density bit image in two
// passes of the print head, or as characters for box table type 0; every
// row leaves the line spacing set for its own CR LF.
void graphics_pass_dot(PrintRun& run, int r, const Strip& strip);

}  // namespace bv::print
