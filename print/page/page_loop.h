#pragma once
// The copies, strips and rows of a character or dot-matrix job, with the
// status line that counts the rows.
#include <functional>

#include "print/io/output_channel.h"
#include "print/page/job_setup.h"
#include "print/page/row_cache.h"
#include "print/page/strip.h"
#include "print/state/outcome.h"

namespace bv::print {

// What a path prints of each strip: begin_strip first (the laser path's
// windows and fields; may be empty), then every row, then end_strip.
struct PageSteps {
  std::function<void(const Strip&)> begin_strip;
  std::function<void(int row, const Strip&)> compose_row;
  std::function<void()> end_strip;
};

// For each of the copies, strips 1 .. n (n grows while strip 1 is printed):
// begin_strip, grid rows 1 .. the job's rows through compose_row, then
// end_strip.
// Each runs only while the channel prints, so after Esc or a cancelled
// printer error nothing more is sent and no page is ejected: the pages are
// then cut short.
Printed print_pages(const JobSetup& job, int copies, const OutputChannel& out, RowCache& rows, const PageSteps& steps);

}  // namespace bv::print
