#pragma once
// The character path (printer kinds 3 and 11): the grid row by row as text
// runs, text windows and a line of box characters, overprinted on one line.
#include "print/io/output_channel.h"
#include "print/page/job_setup.h"
#include "print/page/row_cache.h"
#include "print/page/strip.h"
#include "print/passes/job_progress.h"
#include "print/screen/message_line.h"
#include "print/state/outcome.h"

namespace bv::print {

Printed character_job(const JobSetup& job, OutputChannel& out, MessageLine& messages, JobProgress& progress);

// The graphics part of a strip's row sent as characters, framed by pair 8 in
// one string; true when the line held a character (the head is off the left
// margin). The dot-matrix path uses it for printers that have the box
// characters themselves (box table type 0).
bool graphics_pass(const JobSetup& job, int row, const Strip& strip, OutputChannel& out, RowCache& rows);

}  // namespace bv::print
