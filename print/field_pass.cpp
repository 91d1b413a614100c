// Data fields on the character and dot-matrix paths: each field starts on its
// own row and prints one line per grid row, word-wrapped by character count.
#include "print/private/pass_common.h"

namespace bv::print {

namespace {

constexpr char kCr = '\r';

// A field starts on its row when its column lies in the strip (one column
// past the strip's last still counts) and it has something to print.
void start_fields(PrintRun& run, int r, const Strip& strip) {
  for (int j = 1; j <= kFieldCount; ++j) {
    const Field& f = run.form.field(j);
    long& progress = run.field_progress[static_cast<std::size_t>(j)];
    if (progress != 0 || f.kind == 0 || f.width < 1 || f.row != r) continue;
    if (f.column < strip.s || f.column > strip.s + strip.c) continue;
    if (run.form.value(j).empty() || !f.printed()) continue;
    progress = 1;
  }
}

// The last position of the line that starts at p: the whole rest when it
// fits, else the last break byte within the width (which ends the line), else
// the line is cut at the width.
long line_end(const Bytes& value, long p, long width) {
  const long length = static_cast<long>(value.size());
  if (p + width - 1 >= length) return length;
  long e = p + width - 1;
  while (e > p && !detail::in_break_set(at(value, e))) --e;
  return e == p ? p + width - 1 : e;
}

}  // namespace

void field_pass(PrintRun& run, int r, const Strip& strip, PrintPath path) {
  start_fields(run, r, strip);
  for (int j = 1; j <= kFieldCount; ++j) {
    long& progress = run.field_progress[static_cast<std::size_t>(j)];
    if (progress <= 0) continue;
    const Field& f = run.form.field(j);
    const Bytes& value = run.form.value(j);
    const long width = f.width < 1 ? 1 : f.width;
    const long p = progress;
    const long e = line_end(value, p, width);

    detail::kind7_before_output(run, path);
    send(run, run.driver.pair_start(ControlPair::FieldFont));
    send(run, blanks(f.column - strip.s));
    Bytes line = mid(value, p, e);  // empty when a shorter value replaced the one begun
    if (f.right_aligned()) line = blanks(width - static_cast<long>(line.size())) + line;
    send(run, translate_national_dot_path(run.tables, line));
    send(run, Bytes(1, kCr));
    send(run, run.driver.pair_end(ControlPair::FieldFont));

    progress = static_cast<long>(value.size()) > e ? e + 1 : 0;
  }
}

}  // namespace bv::print
