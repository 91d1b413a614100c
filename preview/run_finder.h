#pragma once
// The text pass's run finder: splits a filtered grid row into the runs that
// are drawn one by one, each in its own font.
#include "common/char_tables.h"

namespace bv::preview {

// Positions first..last of a run (counting from 1); first = 0 when there is
// no further run.
struct TextRun {
  long first = 0;
  long last = 0;
};

// text is the row's first C characters after the text filter, grid the
// unfiltered grid row, columns C, start the position the search starts at. A run
// ends at column C; at a graphic character in the grid (which it includes,
// blanked); before a marker, which starts the next run; or at its third blank
// in a row, which it includes. Other bytes travel with the text around them.
TextRun find_run(const CharTables& tables, const Bytes& text, const Bytes& grid, long columns, long start);

}  // namespace bv::preview
