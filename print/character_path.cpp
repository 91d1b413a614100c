#include "print/character_path.h"

#include "print/fixed_strings.h"
#include "print/output_channel.h"
#include "print/page_geometry.h"
#include "print/page_loop.h"
#include "print/text_pass.h"

namespace bv::print {

namespace {

constexpr int kStatusColumn = 35;

void compose_row(PrintRun& run, int r, int rows, const Strip& strip) {
  show_row_status(run, r, rows, kStatusColumn);
  bool head_moved = false;
  if (!run.form.fields_only) {
    text_pass(run, r, strip, PrintPath::Character);
    window_pass(run, r, strip, PrintPath::Character);
    head_moved = graphics_pass(run, r, strip);
  }
  if (run.fields_mode) {
    // The graphics line leaves the head where it ended; the field lines are
    // placed from the left margin like every other piece of the row.
    if (head_moved) send(run, Bytes(1, '\r'));
    field_pass(run, r, strip, PrintPath::Character);
  }
  send(run, fixed::kCrLf);
}

}  // namespace

bool graphics_pass(PrintRun& run, int r, const Strip& strip) {
  const CharTables& t = run.tables;
  Bytes g = expand_shading_anchors(strip_part(run.form.row(r), strip));
  translate(g, t.graphics_filter);
  const int box_type = run.driver.box_type();
  if ((box_type == 2 || box_type == 3 || box_type == 4) && t.box) translate(g, *t.box);
  // The line loses its trailing blanks and 00h bytes before the prefixes go
  // in: a literal-print prefix left at the end, without its 00h, would make
  // the printer take the first byte of pair 8's end as a character.
  g = prefix_control_bytes(t, right_trim(g));
  // One string: a pair 8 of the single byte 00h still frames the line.
  send(run, run.driver.pair_start(ControlPair::HeadMove) + g + run.driver.pair_end(ControlPair::HeadMove));
  return !g.empty();
}

void character_job(PrintRun& run) {
  use_bullets_as_code9(run.tables);
  begin_job_screen(run);
  const int rows = rows_to_print(run);
  send(run, run.driver.pair_start(ControlPair::Job));
  print_pages(
      run, rows, [&](int r, const Strip& strip) { compose_row(run, r, rows, strip); },
      [&] {
        send(run, run.driver.pair_start(ControlPair::PageEject));
        send(run, run.driver.pair_end(ControlPair::Job));
      });
}

}  // namespace bv::print
