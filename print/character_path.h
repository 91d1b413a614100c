#pragma once
// The character path (printer kinds 3 and 11): the grid row by row as text
// runs, text windows and a line of box characters, overprinted on one line.
#include "print/page.h"

namespace bv::print {

void character_job(PrintRun& run);

// The graphics part of a strip's row sent as characters, framed by pair 8 in
// one string; true when the line held a character (the head is off the left
// margin). The dot-matrix path uses it for printers that have the box
// characters themselves (box table type 0).
bool graphics_pass(PrintRun& run, int r, const Strip& strip);

}  // namespace bv::print
