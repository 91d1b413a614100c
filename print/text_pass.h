#pragma once
// The text pass of the character and dot-matrix paths: every text run of a
// strip's row, each printed from the left margin after blanks that move the
// head to its column, so that runs, windows and graphics overprint one
// another on the same line.
#include "print/page.h"

namespace bv::print {

void text_pass(PrintRun& run, int r, const Strip& strip, PrintPath path);

// Kind 7 prints a row's text between two ESC "!": the first is sent before
// the row's first text, window or field output.
void kind7_toggle_on(PrintRun& run);
void kind7_toggle_off(PrintRun& run);

}  // namespace bv::print
