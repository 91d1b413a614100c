#include "print/fields/data_file_run.h"

#include "common/form_files.h"
#include "common/list_format.h"
#include "print/fields/field_values.h"

namespace bv::print {

void data_file_run(FileAccess& files, const host::Clock& clock, const Bytes& form_file, FormModel& form,
                   int& form_counter, const std::function<void(int form_number)>& print_step) {
  RunStatus& status = files.status();
  if (!files.enter_data_directory()) {
    status.abort = true;
    return;
  }
  const Bytes name = data_file_name(form_file);
  if (!files.exists(name)) {
    files.report_missing(name);
    files.leave_data_directory();
    return;
  }
  status.loading_allowed = true;
  std::optional<host::TextInput> input = files.open_text(name);
  if (!input) {
    files.leave_data_directory();
    return;
  }

  // The forms are printed with the data directory current, so a disk-file
  // output device named without a directory lands there.
  ListReader items(*input);
  for (;;) {
    bool at_end = true;
    if (!files.guarded([&] { at_end = items.at_end(); }) || at_end || !status.print_allowed) break;
    read_values(files, items, Substitution::On, clock.now(), form);
    // A record whose reading the user cancelled is not printed: its values
    // would be partly the previous record's.
    if (!status.loading_allowed) break;
    print_step(form_counter);
    ++form_counter;
    // Without fields no record moves the file on: the run would print the
    // same form for ever.
    if (form.field_count() == 0) break;
  }
  files.leave_data_directory();
}

}  // namespace bv::print
