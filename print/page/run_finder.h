#pragma once
// The run finder: splits the text part of a strip's row into the runs that
// are printed one by one, each with its own attribute.
#include "common/char_tables.h"
#include "print/page/strip.h"

namespace bv::print {

// Positions first..last of a run in the filtered strip part (counting from
// 1); first = 0 when there is no further run.
struct TextRun {
  long first = 0;
  long last = 0;
};

// text is the strip's part of the row after the text filter, raw_row the
// whole unfiltered grid row; the search starts at position from. A run ends
// before a marker or an anchor, where a graphic character follows, at the
// strip's last column, or at its third blank in a row.
TextRun find_run(const CharTables& tables, const Bytes& text, const Bytes& raw_row, const Strip& strip, long from);

}  // namespace bv::print
