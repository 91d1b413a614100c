/*
 * Handles the failures that a reader of the form's files can meet before it has data, and reports
 * each to the caller as false, an abort flag or an empty optional.
 */
#include "print/data_files.h"

#include "common/data_directory.h"
#include "common/dos_path.h"
#include "print/error_trap.h"
#include "print/message_line.h"

namespace bv::print {

bool enter_data_directory(PrintRun& run) {
  if (switch_to_data_directory(run.m, run.form_name, run.settings.data_path) == 0) return true;
  show_and_wait(run, 401, "Invalid Data Path");
  switch_back(run.m, run.startup);
  return false;
}

void report_missing_file(PrintRun& run, const Bytes& name) {
  show_and_wait(run, 402, "File (" + name + ") Not Found");
  run.abort = true;
}

std::optional<host::TextInput> open_text_file(PrintRun& run, const Bytes& name) {
  std::optional<host::TextInput> input;
  // The path is worked out inside the guarded operation too, so its errors are trapped as well.
  guarded(run, [&] { input.emplace(host::TextInput::open(host_file_path(run.m, name))); });
  return input;
}

}  // namespace bv::print
