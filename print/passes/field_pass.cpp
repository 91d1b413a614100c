/*
 * Prints one line of each data field under way on a grid row. start_fields marks the fields that
 * begin here; field_pass then cuts the next line from each value, pads and translates it, and
 * sends it between the field font's driver strings. progress.field carries the position of each
 * field's next line from row to row, 0 meaning none is pending.
 */
#include "print/passes/field_pass.h"

#include "common/char_translation.h"
#include "common/form_codes.h"
#include "common/printer_bytes.h"

namespace bv::print {

namespace {

// A field starts on its row when its column lies in the strip (one column
// past the strip's last still counts) and it has something to print.
void start_fields(const JobSetup& job, int row, const Strip& strip, JobProgress& progress) {
  for (const int number : job.passes.fields_on(row)) {
    const Field& field = job.form.field(number);
    long& next = progress.field.at(number);
    if (next != 0) continue;
    if (field.column < strip.first_column || field.column > strip.first_column + strip.width) continue;
    if (job.form.value(number).empty() || !field.printed()) continue;
    next = 1;
    progress.started_fields.add(number);
  }
}

}  // namespace

// Returns the last position of the line starting at first. With 25 bytes, first 1 and width 10,
// the search runs down from 10: a break byte at 7 ends the line there. A break at first itself
// does not count, so the line is then cut at the full width, 10.
long field_line_end(const Bytes& value, long first, long width) {
  const long length = static_cast<long>(value.size());
  if (first + width - 1 >= length) return length;
  long end = first + width - 1;
  while (end > first && !in_break_set(at(value, end))) --end;
  return end == first ? first + width - 1 : end;
}

void field_pass(const JobSetup& job, int row, const Strip& strip, PrintPath path, OutputChannel& out,
                JobProgress& progress, Head head) {
  const Driver& driver = job.driver();
  start_fields(job, row, strip, progress);
  progress.started_fields.for_each_printing(progress.field, [&](int number) {
    long& next = progress.field.at(number);
    const Field& field = job.form.field(number);
    const Bytes& value = job.form.value(number);
    // At least 1, so that each line moves forward in the value.
    const long width = field.width < 1 ? 1 : field.width;
    const long first = next;
    const long end = field_line_end(value, first, width);

    // Empty when a shorter value replaced the one begun.
    const std::string_view piece = mid_view(value, first, end);
    Bytes& line = progress.field_line;
    line.clear();
    // Blanks go in front: a piece of 4 in a width of 10 gets 6.
    if (field.right_aligned() && width > static_cast<long>(piece.size()))
      line.append(static_cast<std::size_t>(width) - piece.size(), ' ');
    line.append(piece);
    translate_national_dot_path_in_place(job.tables(), line);

    if (path == PrintPath::DotMatrix) progress.kind7.before_output(job.kind(), out);
    // Only the first field printed in this pass needs the leading carriage return, since each
    // field ends with one.
    const bool back_to_margin = head == Head::OffMargin;
    head = Head::AtMargin;
    auto strings = [&](auto&& send) {
      if (back_to_margin) send(printer_bytes::kCrAlone);
      send(driver.pair_start(ControlPair::FieldFont));
      send(blank_run(field.column - strip.first_column));
      send(line);
      send(printer_bytes::kCrAlone);
      send(driver.pair_end(ControlPair::FieldFont));
    };
    // At once when no look among them could find a key.
    if (out.can_merge(back_to_margin ? 6 : 5)) {
      // The counts 6 and 5 must match the number of strings the lambda above sends.
      MergedStrings& merged = progress.field_strings;
      merged.bytes.clear();
      merged.strings = 0;
      strings([&merged](std::string_view text) { merged.add(text); });
      out.send_merged(merged);
    } else {
      strings([&out](std::string_view text) { out.send(text); });
    }

    // A line ending at 7 of 25 goes on at 8; reaching the value's end resets the field to 0.
    next = static_cast<long>(value.size()) > end ? end + 1 : 0;
  });
}

}  // namespace bv::print
