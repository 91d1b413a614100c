#pragma once
// Data fields on the character and dot-matrix paths: each field starts on its
// own row and prints one line per grid row, word-wrapped by character count.
#include "print/io/output_channel.h"
#include "print/page/job_setup.h"
#include "print/page/strip.h"
#include "print/passes/job_progress.h"

namespace bv::print {

// Where the print head is when the pass begins: a graphics line sent as
// characters leaves it off the left margin, and the field lines are placed
// from the margin, so a CR goes before the first of them.
enum class Head { AtMargin, OffMargin };

// The next line of every data field that has started on or before grid row
// row and is not finished yet.
void field_pass(const JobSetup& job, int row, const Strip& strip, PrintPath path, OutputChannel& out,
                JobProgress& progress, Head head = Head::AtMargin);

// The last position of the field line that starts at first: the whole rest
// when it fits the width, else the last break byte within the width (which
// ends the line), else the line is cut at the width.
long field_line_end(const Bytes& value, long first, long width);

}  // namespace bv::print
