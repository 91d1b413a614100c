#include "print/job/laser_path.h"

#include "common/char_classes.h"
#include "common/char_translation.h"
#include "common/form_codes.h"
#include "common/numeric.h"
#include "common/printer_bytes.h"
#include "print/fixed_strings.h"
#include "print/page/page_geometry.h"
#include "print/page/page_loop.h"
#include "print/page/row_status.h"
#include "print/page/run_finder.h"
#include "print/passes/laser_field_pass.h"
#include "print/passes/laser_units.h"
#include "print/passes/laser_window_pass.h"
#include "print/passes/text_pass.h"

namespace bv::print {

namespace {

bool all_blank(const Bytes& text) { return text.find_first_not_of(' ') == Bytes::npos; }

// Every box character at its own column: ESC "&a" n "C" before it, and the
// literal-print prefix before a byte that the printer would take as a
// control code; blanks are dropped.
Bytes by_column_moves(const CharTables& tables, const Bytes& line) {
  Bytes moved;
  for (long column = 1; column <= static_cast<long>(line.size()); ++column) {
    const std::uint8_t byte = at(line, column);
    if (byte == cp437::kBlank) continue;
    moved += fixed::kLaserColumnMove + number_text(column - 1) + fixed::kLaserColumnMoveEnd;
    if (byte < cp437::kBlank) moved += tables.literal_prefix;
    moved += static_cast<char>(byte);
  }
  return moved;
}

// Windows and fields of the strip, each ending with the return to row 0; the
// end of the last file-inclusion window's reading, if one began.
std::optional<LoadEnd> print_strip_start(const JobSetup& job, const Strip& strip, OutputChannel& out,
                                         MessageLine& messages, FileAccess& files, RowCache& rows) {
  const Driver& driver = job.driver();
  const Bytes top = printer_bytes::kCr + driver.pair_start(ControlPair::VerticalPosition) + "0" +
                    driver.pair_end(ControlPair::VerticalPosition);
  std::optional<LoadEnd> included;
  if (!job.form.fields_only) {
    included = laser_window_pass(job, strip, out, messages, files, rows);
    out.send(top);
  }
  if (job.page.fields_mode) {
    laser_field_pass(job, strip, out, messages);
    out.send(top);
  }
  return included;
}

// Each run at its column; no CR between runs. Marker 240 selects the soft
// font, which stays selected until the next attribute's start sequence
// selects another font.
template <class Send>
void run_strings(const JobSetup& job, const RowRuns& runs, Send&& send) {
  const Driver& driver = job.driver();
  const long units = units_per_column(job.kind());
  for (const RunPiece& run : runs) {
    send(horizontal_position(driver, (run.column - 1) * units));
    if (run.attribute == kSoftFontMarker)
      send(fixed::kSoftFontSelect);
    else
      attribute_on(driver, run.attribute, send);
    send(run.text);
    if (run.attribute != kSoftFontMarker) attribute_off(driver, run.attribute, send);
  }
}

// A row's graphics line, runs and line end are the same strings every form:
// sent at once when no look among them could find a key.
void compose_row(const JobSetup& job, int row, const Strip& strip, OutputChannel& out, RowStatus& status,
                 RowCache& rows) {
  status.show(row);
  if (!job.form.fields_only) {
    auto line = [&]() -> const Bytes& {
      return rows.lines.get(RowPiece::LaserGraphics, job.form, strip, row,
                            [&] { return laser_graphics_line(job, row, strip); });
    };
    auto runs = [&]() -> const RowRuns& {
      return rows.runs.get(RowPiece::LaserRuns, job.form, strip, row, [&] { return laser_text_runs(job, row, strip); });
    };
    const MergedStrings& merged = rows.merged.get(RowPiece::LaserRuns, job.form, strip, row, [&] {
      MergedStrings strings;
      strings.add(line());
      run_strings(job, runs(), [&](std::string_view text) { strings.add(text); });
      strings.add(printer_bytes::kCrLf);
      return strings;
    });
    if (out.send_merged(merged)) return;
    out.send(line());
    run_strings(job, runs(), [&out](std::string_view text) { out.send(text); });
  }
  out.send(printer_bytes::kCrLf);
}

}  // namespace

Bytes laser_graphics_line(const JobSetup& job, int row, const Strip& strip) {
  const CharTables& tables = job.tables();
  const int box = job.driver().box_type();
  Bytes line = expand_shading_anchors(strip_part(job.form.row(row), strip));
  translate(line, tables.graphics_filter);
  if ((box == box_type::kLineFont || box == box_type::kAscii) && tables.box) translate(line, *tables.box);
  line = box == box_type::kColumnMoves ? by_column_moves(tables, line) : prefix_low_bytes(tables, line);
  return job.driver().pair_start(ControlPair::HeadMove) + line + job.driver().pair_end(ControlPair::HeadMove);
}

RowRuns laser_text_runs(const JobSetup& job, int row, const Strip& strip) {
  const CharTables& tables = job.tables();
  const Bytes& raw = job.form.row(row);
  Bytes text = strip_part(raw, strip);
  translate(text, tables.text_filter);
  RowRuns runs;
  if (all_blank(text)) return runs;
  for (TextRun run = find_run(tables, text, raw, strip, 1); run.first != 0;
       run = find_run(tables, text, raw, strip, run.last + 1)) {
    // The position is taken before the marker, so the text after a marker
    // starts in the marker's own column.
    RunPiece piece{run.first, kDefaultAttribute, {}};
    long first = run.first;
    if (const std::uint8_t marker = at(text, first); tables.in_marker_list(marker)) {
      piece.attribute = marker;
      ++first;
    }
    piece.text = translate_national_char_path(
        tables, right_trim(mid(raw, strip.first_column + first - 1, strip.first_column + run.last - 1)));
    runs.push_back(std::move(piece));
  }
  return runs;
}

JobEnd laser_job(const JobSetup& job, OutputChannel& out, MessageLine& messages, FileAccess& files, RowCache& rows) {
  const Driver& driver = job.driver();
  messages.begin_job_screen();
  RowStatus status(messages, fixed::kLaserStatusColumn, job.rows, job.form_number);
  out.send(driver.pair_start(ControlPair::Job));
  out.send(job.page.landscape ? driver.pair_start(ControlPair::Orientation)
                              : driver.pair_end(ControlPair::Orientation));
  // Kind 9 prints its copies by repeating the job; the others are told how
  // many copies to make.
  int copies = 1;
  if (job.kind() == PrinterKind::LaserRepeatedCopies)
    copies = job.page.copies;
  else
    out.send(driver.pair_start(ControlPair::Copies) + number_text(job.page.copies) +
             driver.pair_end(ControlPair::Copies));
  JobEnd end;
  print_pages(job, copies, out, rows,
              {[&](const Strip& strip) {
                 if (const std::optional<LoadEnd> included = print_strip_start(job, strip, out, messages, files, rows))
                   end.included_file = *included;
               },
               [&](int row, const Strip& strip) { compose_row(job, row, strip, out, status, rows); },
               [&] { out.send(driver.pair_start(ControlPair::PageEject)); }});
  if (out.printing()) out.send(driver.pair_end(ControlPair::Job));
  end.printed = out.printing() ? Printed::Complete : Printed::CutShort;
  return end;
}

}  // namespace bv::print
