#include "print/job/character_path.h"

#include "common/char_translation.h"
#include "common/printer_bytes.h"
#include "print/fixed_strings.h"
#include "print/page/page_geometry.h"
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
  bool head_moved = false;
  if (!job.form.fields_only) {
    text_pass(job, row, strip, PrintPath::Character, out, progress);
    window_pass(job, row, strip, PrintPath::Character, out, progress);
    head_moved = graphics_pass(job, row, strip, out, progress.rows);
  }
  // The graphics line leaves the head where it ended; the field lines are
  // placed from the left margin like every other piece of the row.
  if (job.page.fields_mode)
    field_pass(job, row, strip, PrintPath::Character, out, progress, head_moved ? Head::OffMargin : Head::AtMargin);
  out.send(printer_bytes::kCrLf);
}

}  // namespace

namespace {

// The graphics line framed by pair 8 in one string (a pair 8 of the single
// byte 00h still frames the line): shading anchors expanded, the graphics
// filter and the box table applied, without its trailing blanks and 00h
// bytes, with the literal-print prefixes.
Bytes graphics_line(const JobSetup& job, int row, const Strip& strip) {
  const CharTables& tables = job.tables();
  Bytes line = expand_shading_anchors(strip_part(job.form.row(row), strip));
  translate(line, tables.graphics_filter);
  // Box types 2, 3 and 4 have a box table.
  if (tables.box) translate(line, *tables.box);
  // The line loses its trailing blanks and 00h bytes before the prefixes go
  // in: a literal-print prefix left at the end, without its 00h, would make
  // the printer take the first byte of pair 8's end as a character.
  return job.driver().pair_start(ControlPair::HeadMove) + prefix_control_bytes(tables, right_trim(line)) +
         job.driver().pair_end(ControlPair::HeadMove);
}

}  // namespace

bool graphics_pass(const JobSetup& job, int row, const Strip& strip, OutputChannel& out, RowCache& rows) {
  const Bytes& line =
      rows.lines.get(RowPiece::CharacterGraphics, job.form, strip, row, [&] { return graphics_line(job, row, strip); });
  out.send(line);
  const Driver& driver = job.driver();
  return line.size() > driver.pair_start(ControlPair::HeadMove).size() + driver.pair_end(ControlPair::HeadMove).size();
}

Printed character_job(const JobSetup& job, OutputChannel& out, MessageLine& messages, JobProgress& progress) {
  messages.begin_job_screen();
  RowStatus status(messages, fixed::kRowStatusColumn, job.rows, job.form_number);
  out.send(job.driver().pair_start(ControlPair::Job));
  return print_pages(job, job.page.copies, out, progress.rows,
                     {{},
                      [&](int row, const Strip& strip) { compose_row(job, row, strip, out, status, progress); },
                      [&] {
                        out.send(job.driver().pair_start(ControlPair::PageEject));
                        out.send(job.driver().pair_end(ControlPair::Job));
                      }});
}

}  // namespace bv::print
