#include "print/page/page_loop.h"

#include <algorithm>

#include "print/page/page_geometry.h"

namespace bv::print {

void begin_job_screen(MessageLine& messages) {
  messages.hide_cursor();
  messages.use_message_colours();
}

Printed print_pages(const JobSetup& job, int copies, const OutputChannel& out, RowCache& rows, const PageSteps& steps) {
  const int w = print_width(job.page.print_width);
  const Strip at_print_width{1, w, 1, 1};
  for (int copy = 1; copy <= copies; ++copy) {
    Strip strip;
    for (int k = 1; k <= strip.count; ++k) {
      strip = strip_for(k, strip.count, w);
      if (steps.begin_strip && out.printing()) steps.begin_strip(strip);
      for (int r = 1; r <= job.rows; ++r) {
        if (!out.printing()) continue;
        if (k == 1) {
          // What a row needs stays the same from form to form.
          const int needed = rows.strips.get(RowPiece::Strips, job.form, at_print_width, r, [&] {
            Strip one;
            update_strip_count(job.form, r, w, one);
            return one.count;
          });
          strip.count = std::max(strip.count, needed);
        }
        steps.compose_row(r, strip);
      }
      if (out.printing()) steps.end_strip();
    }
  }
  return out.printing() ? Printed::Complete : Printed::CutShort;
}

}  // namespace bv::print
