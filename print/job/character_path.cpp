#include "print/job/character_path.h"

#include "print/fixed_strings.h"
#include "print/page/page_geometry.h"
#include "print/page/page_loop.h"
#include "print/passes/field_pass.h"
#include "print/passes/text_pass.h"
#include "print/passes/window_pass.h"

namespace bv::print {

namespace {

void compose_row(const JobSetup& job, int r, const Strip& strip, OutputChannel& out, MessageLine& messages,
                 PassProgress& progress) {
  show_row_status(messages, fixed::kRowStatusColumn, r, job.rows, job.form_number);
  bool head_moved = false;
  if (!job.form.fields_only) {
    text_pass(job, r, strip, PrintPath::Character, out, progress.kind7);
    window_pass(job, r, strip, PrintPath::Character, out, progress);
    head_moved = graphics_pass(job, r, strip, out);
  }
  // The graphics line leaves the head where it ended; the field lines are
  // placed from the left margin like every other piece of the row.
  if (job.page.fields_mode)
    field_pass(job, r, strip, PrintPath::Character, out, progress, head_moved ? Head::OffMargin : Head::AtMargin);
  out.send(fixed::kCrLf);
}

}  // namespace

bool graphics_pass(const JobSetup& job, int r, const Strip& strip, OutputChannel& out) {
  const CharTables& tables = job.tables();
  Bytes line = expand_shading_anchors(strip_part(job.form.row(r), strip));
  translate(line, tables.graphics_filter);
  // Box types 2, 3 and 4 have a box table.
  if (tables.box) translate(line, *tables.box);
  // The line loses its trailing blanks and 00h bytes before the prefixes go
  // in: a literal-print prefix left at the end, without its 00h, would make
  // the printer take the first byte of pair 8's end as a character.
  line = prefix_control_bytes(tables, right_trim(line));
  // One string: a pair 8 of the single byte 00h still frames the line.
  out.send(job.driver().pair_start(ControlPair::HeadMove) + line + job.driver().pair_end(ControlPair::HeadMove));
  return !line.empty();
}

void character_job(const JobSetup& job, OutputChannel& out, MessageLine& messages, PassProgress& progress) {
  begin_job_screen(messages);
  out.send(job.driver().pair_start(ControlPair::Job));
  print_pages(job, job.page.copies, out,
              {{},
               [&](int r, const Strip& strip) { compose_row(job, r, strip, out, messages, progress); },
               [&] {
                 out.send(job.driver().pair_start(ControlPair::PageEject));
                 out.send(job.driver().pair_end(ControlPair::Job));
               }});
}

}  // namespace bv::print
