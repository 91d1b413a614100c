#include "print/startup/form_loader.h"

#include <array>
#include <optional>

#include "common/form_files.h"
#include "common/list_format.h"
#include "host/files.h"
#include "host/record_file.h"
#include "host/text_input.h"
#include "print/fields/field_values.h"

namespace bv::print {

namespace {

using host::RecordFile;

// Opens a record file and takes its length, as one guarded operation.
std::optional<RecordFile> open_records(FileAccess& files, const Bytes& name, std::size_t record_size,
                                       std::uintmax_t& length) {
  std::optional<RecordFile> file;
  files.guarded([&] {
    file.emplace(RecordFile::open(files.path(name), record_size, RecordFile::Mode::Read));
    length = file->length();
  });
  return file;
}

Bytes read_record(FileAccess& files, RecordFile& file, std::uintmax_t r) {
  Bytes bytes;
  files.guarded([&] { bytes = file.read(r); });
  return bytes;
}

// What one load of the form uses.
struct FormLoad {
  FileAccess& files;
  MessageLine& messages;
  const host::Clock& clock;
  const Switches& switches;
};

void read_grid_rows(FileAccess& files, MessageLine& messages, const Bytes& name, FormModel& form) {
  std::uintmax_t length = 0;
  if (!files.guarded([&] { length = host::file_length(files.path(name)); })) return;
  const FormGeometry g = form_geometry(length);
  messages.show_busy_word(fixed::kLoading);
  form.clear_grid();
  std::optional<RecordFile> file = open_records(files, name, g.record_width, length);
  if (!file) return;
  for (int r = 1; r <= g.rows; ++r)
    if (files.status().loading_allowed) form.set_row(r, read_record(files, *file, static_cast<std::uintmax_t>(r)));
}

void read_text_windows(FileAccess& files, const Bytes& name, FormModel& form) {
  if (!files.exists(name)) return;
  std::uintmax_t length = 0;
  std::optional<RecordFile> file = open_records(files, name, kWindowRecordSize, length);
  if (!file) return;
  const std::uintmax_t n = rounded_record_count(length, kWindowRecordSize);
  // Records past the 201 entries of the window table are not read.
  const int entries = static_cast<int>(std::min<std::uintmax_t>(n, kWindowCount));
  for (int e = 0; e < entries; ++e)
    form.window(e) = parse_window_record(read_record(files, *file, static_cast<std::uintmax_t>(e) + 1));
  if (entries < kWindowCount) form.window(entries) = Window{};
  drop_unanchored_windows(form, entries);
}

void read_field_definitions(FileAccess& files, const Bytes& name, FormModel& form) {
  if (!files.exists(name)) {
    files.report_missing(name);
    return;
  }
  std::uintmax_t length = 0;
  std::optional<RecordFile> file = open_records(files, name, kFieldRecordSize, length);
  if (!file) return;
  // Records past field 200 are not read.
  const int n = static_cast<int>(std::min<std::uintmax_t>(rounded_record_count(length, kFieldRecordSize), kFieldCount));
  for (int i = 1; i <= n && files.status().loading_allowed; ++i)
    form.field(i) = parse_field_record(read_record(files, *file, static_cast<std::uintmax_t>(i)));
}

// The form-settings file: five numbers; item 2 asks for the fields alone,
// items 3 (orientation) and 4 (copies) replace FORM.CFG's values for this run.
void read_form_settings(FileAccess& files, const Bytes& name, FormModel& form, FormSettings& settings) {
  if (!files.exists(name)) return;
  std::optional<host::TextInput> input = files.open_text(name);
  if (!input) return;
  std::array<int, 5> items{};
  std::size_t read = 0;  // items that were there: a short file leaves the rest alone
  files.guarded([&] {
    ListReader reader(*input);
    for (; read < items.size(); ++read) items[read] = reader.read_number();
  });
  if (read >= 2 && items[1] != 0) form.fields_only = true;
  if (read >= 3) settings.landscape = items[2] == 1;
  if (read >= 4) settings.copies = items[3];
}

void read_field_files(const FormLoad& load, const Bytes& form_file, LoadedForm& loaded) {
  read_field_definitions(load.files, companion_name(form_file, 'F'), loaded.model);
  if (!load.switches.data_file_mode)
    fill_from_default_values(load.files, load.clock, companion_name(form_file, 'D'),
                             load.switches.no_substitution ? Substitution::Off : Substitution::On, loaded.model);
  read_form_settings(load.files, companion_name(form_file, 'C'), loaded.model, loaded.settings);
}

void read_plain_text(FileAccess& files, MessageLine& messages, const Bytes& name, FormModel& form) {
  if (!files.exists(name)) {
    files.report_missing(name);
    return;
  }
  messages.show_busy_word(fixed::kLoading);
  form.clear_grid();
  std::optional<host::TextInput> input = files.open_text(name);
  if (!input) return;
  for (int r = 1; r <= kGridRows && files.status().loading_allowed; ++r) {
    std::optional<Bytes> line;
    files.guarded([&] { line = read_form_line(*input); });
    if (!line) break;
    form.set_row(r, *line);
  }
}

void load_from_data_directory(const FormLoad& load, const Bytes& form_file, LoadedForm& loaded) {
  FileAccess& files = load.files;
  files.status().loading_allowed = true;
  if (!is_record_form(form_file)) {
    read_plain_text(files, load.messages, form_file, loaded.model);
    return;
  }
  if (!files.exists(form_file)) {
    if (!load.switches.fields_mode) {
      files.report_missing(form_file);
      files.leave_data_directory();
      throw host::ProgramEnd{exit_code(ExitStatus::Fatal)};
    }
    read_field_files(load, form_file, loaded);
    loaded.model.fields_only = true;
    return;
  }
  read_grid_rows(files, load.messages, form_file, loaded.model);
  read_text_windows(files, companion_name(form_file, 'X'), loaded.model);
  if (load.switches.fields_mode) read_field_files(load, form_file, loaded);
}

}  // namespace

LoadedForm load_form(FileAccess& files, MessageLine& messages, const host::Clock& clock, const Switches& switches,
                     const Bytes& form_file) {
  LoadedForm loaded;
  if (!files.enter_data_directory()) {
    files.status().abort = true;
    return loaded;
  }
  load_from_data_directory({files, messages, clock, switches}, form_file, loaded);
  files.leave_data_directory();
  return loaded;
}

}  // namespace bv::print
