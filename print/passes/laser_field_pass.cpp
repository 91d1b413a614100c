/*
 * Walks the job's laser fields for one strip and prints each one either as the driver's mark
 * string or as wrapped lines at absolute positions. take_field_line shortens the caller's view of
 * the value from the front, so the view itself records where the next line starts. One line buffer
 * serves all the fields of a pass.
 */
#include "print/passes/laser_field_pass.h"

#include <utility>

#include "common/char_translation.h"
#include "common/form_codes.h"
#include "print/fixed_strings.h"
#include "print/passes/laser_units.h"

namespace bv::print {

namespace {

bool in_strip(const Field& field, const Strip& strip) {
  return field.column >= strip.first_column && field.column <= strip.first_column + strip.width;
}

// A marked field prints the mark string instead of its value, and nothing
// when the value is empty or a single blank.
void print_mark(const JobSetup& job, const Field& field, const Bytes& value, long left, OutputChannel& out) {
  if (value.empty() || value == " ") return;
  const Driver& driver = job.driver();
  out.send(vertical_position(driver, field.row));
  out.send(horizontal_position(driver, left));
  out.send(driver.pair_start(driver.mark_pair()));
  out.send(driver.mark_string());
  out.send(driver.pair_end(driver.mark_pair()));
}

// Line after line, one per row of the field; what does not fit in its lines
// is not printed, and rows after the value is used up get an empty line.
void print_lines(const JobSetup& job, const Field& field, const Bytes& value, long left, OutputChannel& out,
                 Bytes& line) {
  const Driver& driver = job.driver();
  // At width 0 take_field_line would take no bytes and the value would never advance.
  const long width = field.width < 1 ? 1 : field.width;
  std::string_view remaining = value;
  out.send(driver.pair_start(ControlPair::FieldFont));
  for (int row = field.row; row <= field.row + field.lines - 1; ++row) {
    out.send(vertical_position(driver, row));
    out.send(horizontal_position(driver, left));
    const std::string_view piece = take_field_line(remaining, width);
    line.clear();
    // The blanks are counted on the untranslated piece, a break byte at its end included: width 10
    // and a 7-byte piece give 3 blanks.
    if (field.right_aligned() && width > static_cast<long>(piece.size()))
      line.append(static_cast<std::size_t>(width) - piece.size(), ' ');
    line.append(piece);
    translate_national_char_path_in_place(job.tables(), line);
    out.send(line);
  }
  out.send(driver.pair_end(ControlPair::FieldFont));
}

}  // namespace

std::string_view take_field_line(std::string_view& remaining, long width) {
  // The exchange leaves the remainder empty, so further calls return empty lines for the field's
  // unused rows.
  if (width >= static_cast<long>(remaining.size())) return std::exchange(remaining, std::string_view());
  long end = width;
  while (end > 1 && !in_break_set(static_cast<std::uint8_t>(remaining[static_cast<std::size_t>(end - 1)]))) --end;
  // The search stops at 1 without testing the first byte, so 1 means no usable break and the line
  // is cut at the width. With the blank as a break byte, "AB CDEFGH" at width 6 gives end 3: "AB "
  // is taken and "CDEFGH" remains.
  const std::size_t taken = static_cast<std::size_t>(end == 1 ? width : end);
  const std::string_view line = remaining.substr(0, taken);
  remaining.remove_prefix(taken);
  return line;
}

void laser_field_pass(const JobSetup& job, const Strip& strip, OutputChannel& out, MessageLine& messages) {
  const long units = units_per_column(job.kind());
  Bytes line;
  for (const int number : job.passes.laser_fields) {
    const Field& field = job.form.field(number);
    if (!in_strip(field, strip)) continue;
    messages.show_progress({fixed::kLaserStatusColumn, &fixed::kFieldStatusPicture, {number}, 1});
    // Measured from the strip's left edge: at 30 units per column, a field 4 columns in starts at
    // 120.
    const long left = (field.column - strip.first_column) * units;
    if (field.marked())
      print_mark(job, field, job.form.value(number), left, out);
    else
      print_lines(job, field, job.form.value(number), left, out, line);
  }
}

}  // namespace bv::print
