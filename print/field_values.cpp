// Field values from the default-values file and, record by record, from the
// data file. Both are lists of items, one per field in field order.
#include <optional>

#include "common/list_format.h"
#include "common/machine_routines.h"
#include "host/files.h"
#include "print/data_files.h"
#include "print/error_trap.h"
#include "print/steps.h"
#include "print/system_values.h"

namespace bv::print {

namespace {

enum class Substitution { SystemValues, StoredValues };

// One item per field. An item that cannot be read (the file ended, or the
// user cancelled a disk error) leaves the field's value as it was; once
// loading is no longer allowed nothing more is read.
void read_values(PrintRun& run, ListReader& items, Substitution substitution) {
  const host::LocalTime now = run.m.clock().now();
  for (int i = 1; i <= run.form.field_count; ++i) {
    Bytes& value = run.form.value(i);
    if (run.loading_allowed) guarded(run, [&] { value = items.read_text(); });
    if (substitution == Substitution::SystemValues) {
      if (auto v = system_value(run.form.field(i), now)) value = *v;
    }
    translate(value, run.translation);
  }
}

// NAME.FRM -> NAME.DAT: the extension of the last path component is replaced
// (a dot in a folder name is not the form's extension).
Bytes data_file_name(const Bytes& file_name) {
  const std::size_t base = file_name.find_last_of(":\\/");
  const std::size_t dot = file_name.find('.', base == Bytes::npos ? 0 : base + 1);
  return file_name.substr(0, dot) + ".DAT";
}

}  // namespace

void fill_from_default_values(PrintRun& run) {
  Bytes name = run.form_file_name;
  if (name.empty()) return;
  name.back() = 'D';
  if (!file_exists(run.m, name)) {
    report_missing_file(run, name);
    return;
  }
  run.form.field_count = run.form.compute_field_count();
  std::optional<host::TextInput> input = open_text_file(run, name);
  if (!input) return;
  ListReader items(*input);
  read_values(run, items, run.no_substitution ? Substitution::StoredValues : Substitution::SystemValues);
}

void data_file_run(PrintRun& run) {
  if (!enter_data_directory(run)) {
    run.abort = true;
    return;
  }
  const Bytes name = data_file_name(run.form_file_name);
  if (!file_exists(run.m, name)) {
    report_missing_file(run, name);
    switch_back(run.m, run.startup);
    return;
  }
  run.form.field_count = run.form.compute_field_count();
  run.loading_allowed = true;
  std::optional<host::TextInput> input = open_text_file(run, name);
  if (!input) {
    switch_back(run.m, run.startup);
    return;
  }

  // The forms are printed with the data directory current, so a disk-file
  // output device named without a directory lands there.
  ListReader items(*input);
  for (;;) {
    bool at_end = true;
    if (!guarded(run, [&] { at_end = items.at_end(); }) || at_end || !run.print_allowed) break;
    read_values(run, items, Substitution::SystemValues);
    print_step(run);
    ++run.form_counter;
    // Without fields, or once the user cancelled a disk error, no record
    // moves the file on: the run would print the same form for ever.
    if (run.form.field_count == 0 || !run.loading_allowed) break;
  }
  switch_back(run.m, run.startup);
}

}  // namespace bv::print
