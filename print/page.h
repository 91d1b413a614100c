#pragma once
// Page composition shared by the character and dot-matrix paths: the strip
// being printed and the passes that print data fields and text windows row by
// row.
#include "print/run_state.h"

namespace bv::print {

// One vertical strip of the page: columns s .. s + c - 1, strip k of n.
struct Strip {
  int s = 1;
  int c = 79;
  int k = 1;
  int n = 1;
};

enum class PrintPath { Character, DotMatrix };

// The next line of every data field / text window that has started on or
// before grid row r and is not finished yet.
void field_pass(PrintRun& run, int r, const Strip& strip, PrintPath path);
void window_pass(PrintRun& run, int r, const Strip& strip, PrintPath path);

}  // namespace bv::print
