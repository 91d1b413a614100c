#include "print/passes/file_inclusion.h"

#include "common/form_codes.h"
#include "common/machine_routines.h"
#include "print/fixed_strings.h"
#include "print/io/reading.h"
#include "print/io/send_file.h"
#include "print/passes/laser_units.h"

namespace bv::print {

std::optional<LoadEnd> include_file_window(const JobSetup& job, const Window& window, const Strip& strip,
                                           OutputChannel& out, FileAccess& files) {
  const Driver& driver = job.driver();
  out.send(vertical_position(driver, window.row));
  // Pair 15 moves down by a line height; with its last byte (the sign) made
  // "-" it moves up by the window's line height.
  Bytes line_down = driver.pair_start(ControlPair::LineDown);
  if (!line_down.empty()) line_down.pop_back();
  out.send(line_down + "-" + number_text(driver.line_height(window_font(window.type))) +
           driver.pair_end(ControlPair::LineDown));
  const long units = units_per_column(job.kind());
  const long left = window.column > strip.first_column ? (window.column - strip.first_column - 1) * units : 0;
  out.send(horizontal_position(driver, left));

  const Bytes name = trimmed(window.text);
  if (!files.enter_data_directory()) return std::nullopt;
  if (!files.is_readable_file(name)) {
    files.report_missing_window_file(name);
    files.leave_data_directory();
    return LoadEnd::FileMissing;
  }
  // Copying the output into itself would grow it for as long as it is read.
  const std::optional<host::FileId> file = files.file_id(name);
  if (out.printing() && file && out.writes_to(*file)) {
    out.refuse(fixed::included_file_is_output(name));
    files.leave_data_directory();
    return LoadEnd::Complete;
  }
  Reading reading(files);
  send_file(files, reading, name, out);
  files.leave_data_directory();
  return reading.end();
}

}  // namespace bv::print
