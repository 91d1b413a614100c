#pragma once
// The laser path (printer kinds 1, 9, 12 and 13): every text run, field line
// and window line placed at an absolute position. Each strip is one page: its
// windows and fields first, then back to the top of the page and the grid row
// by row, then the page eject.
#include "print/io/file_access.h"
#include "print/io/output_channel.h"
#include "print/page/job_setup.h"
#include "print/page/row_cache.h"
#include "print/page/strip.h"
#include "print/screen/message_line.h"
#include "print/state/outcome.h"

namespace bv::print {

// Complete or cut short, with the end of reading the job's last
// file-inclusion window's file.
JobEnd laser_job(const JobSetup& job, OutputChannel& out, MessageLine& messages, FileAccess& files, RowCache& rows);

// The graphics part of a strip's row: box characters substituted (box types 2
// and 3) or each placed by a PCL column move (type 5), framed by pair 8.
// Trailing blanks stay on this path.
Bytes laser_graphics_line(const JobSetup& job, int row, const Strip& strip);

// The text runs of a strip's row, each with its attribute (or 240) and its
// text translated for the printer.
RowRuns laser_text_runs(const JobSetup& job, int row, const Strip& strip);

}  // namespace bv::print
