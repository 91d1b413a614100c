#pragma once
// Text windows on the character and dot-matrix paths: a window starts on its
// anchor row and prints one line per grid row, word-wrapped by the printer's
// proportional widths over the blank cells right of its anchor, until its
// text is used up or its anchor column meets the window's bottom border.
#include "print/io/output_channel.h"
#include "print/page/job_setup.h"
#include "print/page/strip.h"
#include "print/passes/job_progress.h"

namespace bv::print {

// The next line of every text window that has started on or before grid row
// row and is not finished yet.
void window_pass(const JobSetup& job, int row, const Strip& strip, PrintPath path, OutputChannel& out,
                 JobProgress& progress);

// The right edge of a window on the grid row: the window reaches right from its
// anchor column over blanks, shading and its anchor.
long window_right_edge(const FormModel& form, int row, long anchor_column);

// Type 7 windows on dot-matrix printers reach to the next vertical box line.
long window_right_edge_to_box_line(const FormModel& form, int row, long anchor_column);

// The text's end: trailing blanks and 00h bytes do not count, but at least 1.
long window_text_end(const Bytes& text);

}  // namespace bv::print
