#pragma once
// What the data-field and text-window passes share: the bytes a line may
// break after, grid cells read safely, and the kind-7 escape.
#include "common/bytes.h"
#include "print/output_channel.h"
#include "print/page.h"
#include "print/text_pass.h"

namespace bv::print::detail {

// A line breaks after one of " *+/-=:;" or 00h.
inline bool in_break_set(std::uint8_t c) {
  switch (c) {
    case ' ': case '*': case '+': case '/': case '-': case '=': case ':': case ';': case 0: return true;
    default: return false;
  }
}

// The byte of grid row r at column x; a position outside the grid (a row
// beyond 102 in a fields-only form, a column beyond 170) reads as a blank.
inline std::uint8_t cell(const PrintRun& run, long r, long x) {
  if (r < 1 || r > kGridRows || x < 1 || x > kGridColumns) return ' ';
  return at(run.form.row(static_cast<int>(r)), x);
}

// Kind 7 dot-matrix printers get ESC "!" before the first output of a row.
inline void kind7_before_output(PrintRun& run, PrintPath path) {
  if (path == PrintPath::DotMatrix) kind7_toggle_on(run);
}

}  // namespace bv::print::detail
