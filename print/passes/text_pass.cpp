#include "print/passes/text_pass.h"

#include "common/char_translation.h"
#include "common/form_codes.h"
#include "common/printer_bytes.h"
#include "print/fixed_strings.h"
#include "print/page/page_geometry.h"
#include "print/page/run_finder.h"

namespace bv::print {

namespace {

bool all_blank(const Bytes& text) { return text.find_first_not_of(' ') == Bytes::npos; }

}  // namespace

void attribute_on(const Driver& driver, int attribute, OutputChannel& out) {
  attribute_on(driver, attribute, [&out](std::string_view piece) { out.send(piece); });
}

void attribute_off(const Driver& driver, int attribute, OutputChannel& out) {
  attribute_off(driver, attribute, [&out](std::string_view piece) { out.send(piece); });
}

namespace {

// The runs of a strip's row with their attributes and translated texts.
RowRuns runs_of_row(const JobSetup& job, int row, const Strip& strip, PrintPath path) {
  const CharTables& tables = job.tables();
  const Bytes& raw = job.form.row(row);
  Bytes text = strip_part(raw, strip);
  translate(text, tables.text_filter);
  RowRuns runs;
  if (all_blank(text)) return runs;
  for (TextRun run = find_run(tables, text, raw, strip, 1); run.first != 0;
       run = find_run(tables, text, raw, strip, run.last + 1)) {
    RunPiece piece;
    piece.column = run.first;
    long first = run.first;
    // Marker 240 (soft-font text on laser printers) takes attribute 4 here.
    piece.attribute = path == PrintPath::DotMatrix ? fixed::kDotMatrixDefaultAttribute : kDefaultAttribute;
    if (const std::uint8_t marker = at(text, first); tables.in_marker_list(marker)) {
      piece.attribute = marker == kSoftFontMarker ? kDefaultAttribute : marker;
      ++first;
    }
    Bytes run_text = right_trim(mid(raw, strip.first_column + first - 1, strip.first_column + run.last - 1));
    if (path == PrintPath::Character) {
      translate(run_text, tables.text_filter);
      piece.text = translate_national_char_path(tables, run_text);
    } else {
      piece.text = translate_national_dot_path(tables, run_text);
    }
    runs.push_back(std::move(piece));
  }
  return runs;
}

}  // namespace

namespace {

// The strings of a run: the blanks are counted before the marker, so the
// text after a marker starts in the marker's own column.
template <class Send>
void run_strings(const Driver& driver, const RunPiece& run, Send&& send) {
  send(driver.pair_start(ControlPair::HeadMove));
  send(blank_run(run.column - 1));
  send(driver.pair_end(ControlPair::HeadMove));
  attribute_on(driver, run.attribute, send);
  send(run.text);
  attribute_off(driver, run.attribute, send);
  send(printer_bytes::kCrAlone);
}

}  // namespace

void text_pass(const JobSetup& job, int row, const Strip& strip, PrintPath path, OutputChannel& out,
               JobProgress& progress) {
  const Driver& driver = job.driver();
  const RowPiece piece = path == PrintPath::DotMatrix ? RowPiece::DotRuns : RowPiece::CharacterRuns;
  const RowRuns& runs =
      progress.rows.runs.get(piece, job.form, strip, row, [&] { return runs_of_row(job, row, strip, path); });
  if (runs.empty()) return;
  // On the character path a row's runs are the same strings every form:
  // sent at once when no look among them could find a key.
  if (path == PrintPath::Character) {
    const MergedStrings& merged = progress.rows.merged.get(piece, job.form, strip, row, [&] {
      MergedStrings strings;
      for (const RunPiece& run : runs) run_strings(driver, run, [&](std::string_view text) { strings.add(text); });
      return strings;
    });
    if (out.send_merged(merged)) return;
  }
  for (const RunPiece& run : runs) {
    if (path == PrintPath::DotMatrix) progress.kind7.before_output(job.kind(), out);
    run_strings(driver, run, [&out](std::string_view text) { out.send(text); });
  }
}

}  // namespace bv::print
