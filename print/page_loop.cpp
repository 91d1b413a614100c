/*
 * Drives a job through copies, strips and rows with steps supplied by the caller, and sets up the
 * screen and row counter. Once print_allowed is cleared, the loops run out without calling any
 * further step.
 */
#include "print/page_loop.h"

#include "common/picture.h"
#include "print/page_geometry.h"

namespace bv::print {

void begin_job_screen(PrintRun& run) {
  host::TextScreen& screen = run.m.screen();
  screen.set_cursor_visible(false);
  screen.set_text_attr(static_cast<std::uint8_t>(make_attribute(run.message_fg, run.message_bg) & 0xFF));
}

void show_row_status(PrintRun& run, int r, int rows, int column) {
  host::TextScreen& screen = run.m.screen();
  screen.set_cursor(run.bottom_row - 1, column - 1);
  screen.print(format_picture("Printing line ###/###  (Form ####)",
                              {static_cast<long>(r), static_cast<long>(rows), static_cast<long>(run.form_counter)}));
}

void print_pages(PrintRun& run, int rows, const std::function<void(int r, const Strip&)>& compose_row,
                 const std::function<void()>& end_strip) {
  const int w = print_width(run);
  for (int copy = 1; copy <= run.settings.copies; ++copy) {
    Strip strip;
    for (int k = 1; k <= strip.n; ++k) {
      // The strip is rebuilt with the count found so far; when strip 1 has raised n to 2, the loop
      // test lets k = 2 through.
      strip = strip_for(k, strip.n, w);
      for (int r = 1; r <= rows; ++r) {
        if (!run.print_allowed) continue;
        if (k == 1) update_strip_count(run, r, strip);
        compose_row(r, strip);
      }
      if (run.print_allowed) end_strip();
    }
  }
}

}  // namespace bv::print
