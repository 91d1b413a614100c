/*
 * Prints a form row by row on a dot-matrix printer, overprinting text, windows, fields and box
 * graphics before one CR LF ends the row. The glyph images and row count are made by the first job
 * and kept in the run, so later jobs reuse them.
 */
#include "print/dot_matrix_path.h"

#include "print/fixed_strings.h"
#include "print/output_channel.h"
#include "print/page_geometry.h"
#include "print/page_loop.h"
#include "print/text_pass.h"

namespace bv::print {

namespace {

// Emphasised off and line spacing 1/6 inch, whatever the last row left set.
const Bytes kStripReset = "\x1B" "F" "\x1B" "2";
constexpr int kStatusColumn = 35;

void compose_row(PrintRun& run, int r, int rows, const Strip& strip) {
  show_row_status(run, r, rows, kStatusColumn);
  if (!run.form.fields_only) {
    text_pass(run, r, strip, PrintPath::DotMatrix);
    window_pass(run, r, strip, PrintPath::DotMatrix);
  }
  if (run.fields_mode) field_pass(run, r, strip, PrintPath::DotMatrix);
  kind7_toggle_off(run);
  // Graphics go last because they set the line spacing that the CR LF below feeds by; output
  // between the two could disturb it.
  if (!run.form.fields_only) graphics_pass_dot(run, r, strip);
  send(run, fixed::kCrLf);
}

}  // namespace

void dot_matrix_job(PrintRun& run) {
  if (!run.dot_glyphs) {
    run.dot_glyphs = build_dot_glyphs();
    run.dot_rows = rows_to_print(run);
  }
  begin_job_screen(run);
  // Each form goes out on a freshly opened channel.
  close_channel(run);
  send(run, run.driver.pair_start(ControlPair::Job));
  const int rows = run.dot_rows;
  print_pages(
      run, rows, [&](int r, const Strip& strip) { compose_row(run, r, rows, strip); },
      [&] {
        send(run, kStripReset);
        send(run, run.driver.pair_start(ControlPair::PageEject));
        send(run, run.driver.pair_end(ControlPair::Job));
      });
}

}  // namespace bv::print
