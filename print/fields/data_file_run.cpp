#include "print/fields/data_file_run.h"

#include <memory>

#include "common/form_files.h"
#include "common/record_source.h"
#include "print/fields/field_values.h"
#include "print/io/reading.h"

namespace bv::print {

namespace {

// The record source over an open file.
std::unique_ptr<RecordSource> records_of(host::TextInput& input, const RecordFile& source, int fields) {
  if (source.csv) return std::make_unique<CsvRecords>(input, *source.csv, source.csv_options, fields);
  return std::make_unique<ListRecords>(input);
}

}  // namespace

LoadEnd data_file_run(FileAccess& files, const host::Clock& clock, const OutputChannel& out, const Bytes& form_file,
                      const RecordFile& source, FormModel& form, int& form_counter,
                      const std::function<JobEnd(int form_number)>& print_step) {
  if (!files.enter_data_directory()) return LoadEnd::NoDataDirectory;
  Reading reading(files);
  std::optional<host::TextInput> input;
  if (source.path.empty()) {
    const Bytes name = data_file_name(form_file);
    if (!files.exists(name)) {
      files.report_missing(name);
      files.leave_data_directory();
      return LoadEnd::FileMissing;
    }
    input = reading.open_text(name);
  } else {
    reading.guarded([&] { input.emplace(host::TextInput::open(source.path)); });
  }
  if (!input) {
    files.leave_data_directory();
    return reading.end();
  }

  // The forms are printed with the data directory current, so a disk-file
  // output device named without a directory lands there.
  const std::unique_ptr<RecordSource> items = records_of(*input, source, form.field_count());
  bool any_record = false;
  for (int record = 1;; ++record) {
    bool at_end = true;
    if (reading.guarded([&] { at_end = items->at_end(); }) != Outcome::Done || at_end || !out.printing()) break;
    if (source.records && record > source.records->last) break;
    read_values(reading, *items, Substitution::On, clock.now(), form);
    // A record whose reading the user cancelled is not printed: its values
    // would be partly the previous record's.
    if (reading.cancelled()) break;
    if (!source.records || source.records->holds(record)) {
      any_record = true;
      if (print_step(form_counter).included_file == LoadEnd::Cancelled) reading.cancel();
    }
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
