// The form loader: the form file set from the data directory into the form
// model. Every file operation runs through the error trap; once the user
// cancels a file error, the remaining records of the form are skipped (the
// text-window file excepted, which is always read in full).
#include <array>
#include <optional>

#include "common/dos_path.h"
#include "common/form_files.h"
#include "common/list_format.h"
#include "host/files.h"
#include "print/data_files.h"
#include "print/error_trap.h"
#include "print/message_line.h"
#include "print/steps.h"

namespace bv::print {

namespace {

using host::RecordFile;

// Opens a record file and takes its length, as one guarded operation.
std::optional<RecordFile> open_records(PrintRun& run, const Bytes& name, std::size_t record_size,
                                       std::uintmax_t& length) {
  std::optional<RecordFile> file;
  guarded(run, [&] {
    file.emplace(RecordFile::open(host_file_path(run.m, name), record_size, RecordFile::Mode::Read));
    length = file->length();
  });
  return file;
}

Bytes read_record(PrintRun& run, RecordFile& file, std::uintmax_t r) {
  Bytes bytes;
  guarded(run, [&] { bytes = file.read(r); });
  return bytes;
}

void read_grid_rows(PrintRun& run, const Bytes& name) {
  std::uintmax_t length = 0;
  if (!guarded(run, [&] { length = host::file_length(host_file_path(run.m, name)); })) return;
  const FormGeometry g = form_geometry(length);
  show_busy_word(run, "Loading");
  run.form.clear_grid();
  std::optional<RecordFile> file = open_records(run, name, g.record_width, length);
  if (!file) return;
  for (int r = 1; r <= g.rows; ++r)
    if (run.loading_allowed) run.form.set_row(r, read_record(run, *file, static_cast<std::uintmax_t>(r)));
}

void read_text_windows(PrintRun& run, const Bytes& name) {
  if (!file_exists(run.m, name)) return;
  std::uintmax_t length = 0;
  std::optional<RecordFile> file = open_records(run, name, kWindowRecordSize, length);
  if (!file) return;
  const std::uintmax_t n = rounded_record_count(length, kWindowRecordSize);
  // Records past the 201 entries of the window table are not read.
  const int entries = static_cast<int>(std::min<std::uintmax_t>(n, kWindowCount));
  for (int e = 0; e < entries; ++e)
    run.form.window(e) = parse_window_record(read_record(run, *file, static_cast<std::uintmax_t>(e) + 1));
  if (entries < kWindowCount) run.form.window(entries) = Window{};
  drop_unanchored_windows(run.form, entries);
}

void read_field_definitions(PrintRun& run, const Bytes& name) {
  if (!file_exists(run.m, name)) {
    report_missing_file(run, name);
    return;
  }
  std::uintmax_t length = 0;
  std::optional<RecordFile> file = open_records(run, name, kFieldRecordSize, length);
  if (!file) return;
  // Records past field 200 are not read.
  const int n = static_cast<int>(std::min<std::uintmax_t>(rounded_record_count(length, kFieldRecordSize), kFieldCount));
  for (int i = 1; i <= n && run.loading_allowed; ++i)
    run.form.field(i) = parse_field_record(read_record(run, *file, static_cast<std::uintmax_t>(i)));
  run.form.field_count = run.form.compute_field_count();
}

// The form-settings file: five numbers; item 2 asks for the fields alone,
// items 3 (orientation) and 4 (copies) replace FORM.CFG's values for this run.
void read_form_settings(PrintRun& run, const Bytes& name) {
  if (!file_exists(run.m, name)) return;
  std::optional<host::TextInput> input = open_text_file(run, name);
  if (!input) return;
  std::array<int, 5> items{};
  std::size_t read = 0;  // items that were there: a short file leaves the rest alone
  guarded(run, [&] {
    ListReader reader(*input);
    for (; read < items.size(); ++read) items[read] = reader.read_number();
  });
  if (read >= 2) {
    run.settings_item2 = items[1];
    if (items[1] != 0) run.form.fields_only = true;
  }
  if (read >= 3) run.settings.landscape = items[2] == 1 ? 1 : 0;
  if (read >= 4) run.settings.copies = items[3];
}

void read_field_files(PrintRun& run, const Bytes& name) {
  run.form_file_name = companion_name(name, 'F');
  read_field_definitions(run, run.form_file_name);
  if (!run.data_file_mode) {
    run.form_file_name = companion_name(name, 'D');
    fill_from_default_values(run);
  }
  run.form_file_name = companion_name(name, 'C');
  read_form_settings(run, run.form_file_name);
}

void read_plain_text(PrintRun& run, const Bytes& name) {
  if (!file_exists(run.m, name)) {
    report_missing_file(run, name);
    return;
  }
  show_busy_word(run, "Loading");
  run.form.clear_grid();
  std::optional<host::TextInput> input = open_text_file(run, name);
  if (!input) return;
  for (int r = 1; r <= kGridRows && run.loading_allowed; ++r) {
    std::optional<Bytes> line;
    guarded(run, [&] { line = read_form_line(*input); });
    if (!line) break;
    run.form.set_row(r, *line);
  }
}

void load_from_data_directory(PrintRun& run) {
  run.loading_allowed = true;
  const Bytes name = form_file_name(run.form_name);
  run.form_file_name = name;

  if (!is_record_form(name)) {
    read_plain_text(run, name);
    return;
  }
  if (!file_exists(run.m, name)) {
    if (!run.fields_mode) {
      report_missing_file(run, name);
      switch_back(run.m, run.startup);
      throw host::ProgramEnd{1};
    }
    read_field_files(run, name);
    run.form.fields_only = true;
    run.settings_item2 = 1;
    return;
  }
  read_grid_rows(run, name);
  run.form_file_name = companion_name(name, 'X');
  read_text_windows(run, run.form_file_name);
  if (run.fields_mode) read_field_files(run, name);
}

}  // namespace

void load_form(PrintRun& run) {
  if (!enter_data_directory(run)) {
    run.abort = true;
    return;
  }
  load_from_data_directory(run);
  switch_back(run.m, run.startup);
}

}  // namespace bv::print
