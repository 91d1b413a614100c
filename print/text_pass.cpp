/*
 * Prints the text of one row of a strip, run by run, as control sequences and translated bytes
 * sent to the print run. Runs are located in a filtered copy of the strip, but their text is cut
 * again from the raw row because the two paths translate it differently. A marker byte at the
 * start of a run chooses its attribute and is not itself printed.
 */
#include "print/text_pass.h"

#include "print/fixed_strings.h"
#include "print/output_channel.h"
#include "print/page_geometry.h"
#include "print/run_finder.h"

namespace bv::print {

namespace {


constexpr std::uint8_t kSoftFontMarker = 240;
constexpr int kMarkerWithSecondAttribute = 15;

// The attribute of text without a marker; marker 240 (soft-font text on laser
// printers) gets the same attribute 4 on both paths.
constexpr int kCharacterDefault = 4;
constexpr int kDotMatrixDefault = 7;
constexpr int kSoftFontFallback = 4;

bool all_blank(const Bytes& s) { return s.find_first_not_of(' ') == Bytes::npos; }

void attribute_on(PrintRun& run, int a) {
  if (a == kMarkerWithSecondAttribute) {
    send(run, run.driver.pair_start(ControlPair::SecondAttribute));
    send(run, run.driver.pair_start(ControlPair::Attribute1));
  } else {
    send(run, run.driver.pair_start(attribute_pair(a)));
  }
}

void attribute_off(PrintRun& run, int a) {
  // The ends go out in the same order as the starts, not nested in reverse.
  if (a == kMarkerWithSecondAttribute) {
    send(run, run.driver.pair_end(ControlPair::SecondAttribute));
    send(run, run.driver.pair_end(ControlPair::Attribute1));
  } else {
    send(run, run.driver.pair_end(attribute_pair(a)));
  }
}

}  // namespace

// The same bytes switch the state on and off, so the flag in the run has to change with each send;
// while it is set, further calls send nothing.
void kind7_toggle_on(PrintRun& run) {
  if (run.driver.printer_kind() != PrinterKind::DotMatrixMasterSelect || run.kind7_toggle) return;
  send(run, fixed::kEscBang);
  run.kind7_toggle = true;
}

void kind7_toggle_off(PrintRun& run) {
  if (run.driver.printer_kind() != PrinterKind::DotMatrixMasterSelect || !run.kind7_toggle) return;
  send(run, fixed::kEscBang);
  run.kind7_toggle = false;
}

void text_pass(PrintRun& run, int r, const Strip& strip, PrintPath path) {
  const CharTables& t = run.tables;
  const Driver& d = run.driver;
  const Bytes& raw = run.form.row(r);
  Bytes f = strip_part(raw, strip);
  translate(f, t.text_filter);
  if (all_blank(f)) return;

  // Positions count from 1 within the strip, p being the run's first column and q its last; p of 0
  // ends the loop.
  for (TextRun run_at = find_run(t, f, raw, strip, 1); run_at.p != 0;
       run_at = find_run(t, f, raw, strip, run_at.q + 1)) {
    long p = run_at.p;
    if (path == PrintPath::DotMatrix) kind7_toggle_on(run);
    // The blanks are counted before the marker, so the text after a marker
    // starts in the marker's own column.
    send(run, d.pair_start(ControlPair::HeadMove));
    send(run, blanks(p - 1));
    send(run, d.pair_end(ControlPair::HeadMove));

    int a = path == PrintPath::DotMatrix ? kDotMatrixDefault : kCharacterDefault;
    if (const std::uint8_t ch = at(f, p); t.in_marker_list(ch)) {
      a = ch == kSoftFontMarker ? kSoftFontFallback : ch;
      ++p;
    }
    attribute_on(run, a);
    // Strip columns become row columns: with strip.s 21, p 5 and q 9, row columns 25 to 29 are
    // taken.
    Bytes text = right_trim(mid(raw, strip.s + p - 1, strip.s + run_at.q - 1));
    if (path == PrintPath::Character) {
      translate(text, t.text_filter);
      text = translate_national_char_path(t, text);
    } else {
      text = translate_national_dot_path(t, text);
    }
    send(run, text);
    attribute_off(run, a);
    send(run, fixed::kCr);
  }
}

}  // namespace bv::print
