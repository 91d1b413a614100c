/*
 * Runs a job's steps by copy, strip and row, asking the channel before each step whether it still
 * prints. Each copy starts from one strip again.
 */
#include "print/page/page_loop.h"

#include <algorithm>

#include "print/page/page_geometry.h"

namespace bv::print {

Printed print_pages(const JobSetup& job, int copies, const OutputChannel& out, RowCache& rows, const PageSteps& steps) {
  const int width = print_width(job.page.print_width);
  const Strip at_print_width{1, width, 1, 1};
  for (int copy = 1; copy <= copies; ++copy) {
    Strip strip;
    for (int number = 1; number <= strip.count; ++number) {
      strip = strip_for(number, strip.count, width);
      if (steps.begin_strip && out.printing()) steps.begin_strip(strip);
      for (int row = 1; row <= job.rows; ++row) {
        if (!out.printing()) continue;
        if (number == 1) {
          // What a row needs stays the same from form to form.
          const int needed = rows.strips.get(RowPiece::Strips, job.form, at_print_width, row, [&] {
            Strip one;
            update_strip_count(job.form, row, width, one);
            return one.count;
          });
          // Raising the count lengthens the running strip loop: at width 79, a row ending in
          // column 100 gives 100 / 79 + 0.99 = 2.25, so 2 strips.
          strip.count = std::max(strip.count, needed);
        }
        steps.compose_row(row, strip);
      }
      if (out.printing()) steps.end_strip();
    }
  }
  return out.printing() ? Printed::Complete : Printed::CutShort;
}

}  // namespace bv::print
