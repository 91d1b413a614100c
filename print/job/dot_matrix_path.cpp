/*
 * Prints a form on the dot-matrix kinds: the job's start string goes out first, then print_pages
 * drives the work through callbacks, one composing a row of a strip and one sending the closing
 * strings. The passes of a row share one print line, so the order in which they run matters.
 */
#include "print/job/dot_matrix_path.h"

#include "common/printer_bytes.h"
#include "print/fixed_strings.h"
#include "print/job/graphics_pass_dot.h"
#include "print/page/page_loop.h"
#include "print/page/row_status.h"
#include "print/passes/field_pass.h"
#include "print/passes/text_pass.h"
#include "print/passes/window_pass.h"

namespace bv::print {

namespace {

void compose_row(const JobSetup& job, int row, const Strip& strip, OutputChannel& out, RowStatus& status,
                 JobProgress& progress) {
  status.show(row);
  if (!job.form.fields_only) {
    text_pass(job, row, strip, PrintPath::DotMatrix, out, progress);
    window_pass(job, row, strip, PrintPath::DotMatrix, out, progress);
  }
  if (job.page.fields_mode) field_pass(job, row, strip, PrintPath::DotMatrix, out, progress);
  progress.kind7.before_graphics(job.kind(), out);
  // Graphics come last because the bit image holds a CR LF between its two passes: text or fields
  // sent after it would land below the row's line. The pass also sets the line spacing that the CR
  // LF below advances by.
  if (!job.form.fields_only) graphics_pass_dot(job, row, strip, out, progress.rows);
  out.send(printer_bytes::kCrLf);
}

}  // namespace

Printed dot_matrix_job(const JobSetup& job, OutputChannel& out, MessageLine& messages, JobProgress& progress) {
  messages.begin_job_screen();
  RowStatus status(messages, fixed::kRowStatusColumn, job.rows, job.form_number);
  out.send(job.driver().pair_start(ControlPair::Job));
  return print_pages(job, job.page.copies, out, progress.rows,
                     {{},
                      [&](int row, const Strip& strip) { compose_row(job, row, strip, out, status, progress); },
                      [&] {
                        out.send(fixed::kDotStripReset);
                        out.send(job.driver().pair_start(ControlPair::PageEject));
                        out.send(job.driver().pair_end(ControlPair::Job));
                      }});
}

}  // namespace bv::print
