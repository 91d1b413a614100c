#include "print/fields/data_file_run.h"

#include "common/form_files.h"
#include "common/list_format.h"
#include "print/fields/field_values.h"
#include "print/io/reading.h"

namespace bv::print {

LoadEnd data_file_run(FileAccess& files, const host::Clock& clock, const OutputChannel& out, const Bytes& form_file,
                      FormModel& form, int& form_counter, const std::function<JobEnd(int form_number)>& print_step) {
  if (!files.enter_data_directory()) return LoadEnd::NoDataDirectory;
  const Bytes name = data_file_name(form_file);
  if (!files.exists(name)) {
    files.report_missing(name);
    files.leave_data_directory();
    return LoadEnd::FileMissing;
  }
  Reading reading(files);
  std::optional<host::TextInput> input = reading.open_text(name);
  if (!input) {
    files.leave_data_directory();
    return reading.end();
  }

  // The forms are printed with the data directory current, so a disk-file
  // output device named without a directory lands there.
  ListReader items(*input);
  bool any_record = false;
  for (;;) {
    bool at_end = true;
    if (reading.guarded([&] { at_end = items.at_end(); }) != Outcome::Done || at_end || !out.printing()) break;
    read_values(reading, items, Substitution::On, clock.now(), form);
    // A record whose reading the user cancelled is not printed: its values
    // would be partly the previous record's.
    if (reading.cancelled()) break;
    any_record = true;
    if (print_step(form_counter).included_file == LoadEnd::Cancelled) reading.cancel();
    ++form_counter;
    // Without fields no record moves the file on: the run would print the
    // same form for ever.
    if (form.field_count() == 0) break;
  }
  files.leave_data_directory();
  if (!any_record && !reading.cancelled() && out.printing()) return LoadEnd::NoRecord;
  return reading.end();
}

}  // namespace bv::print
