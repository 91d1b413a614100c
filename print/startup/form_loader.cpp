/*
 * Reads the files of one form into a LoadedForm. load_form makes the data directory current,
 * passes one FormLoad through the steps and leaves the directory again. A record form brings its
 * grid and text windows, and in fields mode its field definitions, default values and settings;
 * any other form is read as lines of plain text. The reading steps return no verdict of their own:
 * a missing required file and a cancelled file error are remembered in FormLoad, whose end() sums
 * them up.
 */
#include "print/startup/form_loader.h"

#include <optional>

#include "common/form_files.h"
#include "common/list_format.h"
#include "common/numbered_table.h"
#include "host/files.h"
#include "host/record_file.h"
#include "host/text_input.h"
#include "print/fields/field_values.h"
#include "print/io/reading.h"

namespace bv::print {

namespace {

using host::RecordFile;

// One load of the form: what it uses, its reading (once the user cancels a
// file error, the remaining records of the form are skipped), and whether a
// required file was missing.
struct FormLoad {
  FileAccess& files;
  MessageLine& messages;
  const host::Clock& clock;
  const Switches& switches;
  Reading reading;
  bool file_missing = false;

  void report_missing(const Bytes& name) {
    files.report_missing(name);
    file_missing = true;
  }
  // A missing file outranks a cancelled read when both happened.
  LoadEnd end() const { return file_missing ? LoadEnd::FileMissing : reading.end(); }
};

// Opens a record file and takes its length, as one guarded operation.
std::optional<RecordFile> open_records(FormLoad& load, const Bytes& name, std::size_t record_size,
                                       std::uintmax_t& length) {
  // The file is created inside the guarded call, so a failed open leaves it empty and the callers
  // stop there.
  std::optional<RecordFile> file;
  load.reading.guarded([&] {
    file.emplace(RecordFile::open(load.files.path(name), record_size, RecordFile::Mode::Read));
    length = file->length();
  });
  return file;
}

// A failed read gives an empty record, not an error; callers that must stop ask
// reading.cancelled().
Bytes read_record(FormLoad& load, RecordFile& file, std::uintmax_t record) {
  Bytes bytes;
  load.reading.guarded([&] { bytes = file.read(record); });
  return bytes;
}

void read_grid_rows(FormLoad& load, const Bytes& name, FormModel& form) {
  std::uintmax_t length = 0;
  // The length comes first because the record width is worked out from it, and the file cannot be
  // opened as records without that width. If it cannot be taken, the grid is left uncleared.
  if (load.reading.guarded([&] { length = host::file_length(load.files.path(name)); }) != Outcome::Done) return;
  const FormGeometry geometry = form_geometry(length);
  load.messages.show_busy_word(fixed::kLoading);
  form.clear_grid();
  std::optional<RecordFile> file = open_records(load, name, geometry.record_width, length);
  if (!file) return;
  // Record numbers start at 1, like the rows. After a cancel the loop runs on without reading, and
  // the rows left keep what clear_grid gave them.
  for (int row = 1; row <= geometry.rows; ++row)
    if (!load.reading.cancelled()) form.set_row(row, read_record(load, *file, static_cast<std::uintmax_t>(row)));
}

void read_text_windows(FormLoad& load, const Bytes& name, FormModel& form) {
  if (!load.files.exists(name)) return;
  std::uintmax_t length = 0;
  std::optional<RecordFile> file = open_records(load, name, kWindowRecordSize, length);
  if (!file) return;
  const std::uintmax_t records = rounded_record_count(length, kWindowRecordSize);
  // Records past the 201 entries of the window table are not read.
  const int entries = static_cast<int>(std::min<std::uintmax_t>(records, kWindowCount));
  // Entries count from 0 and records from 1, so entry 0 takes record 1. A cancel does not end this
  // loop.
  for (int entry = 0; entry < entries; ++entry)
    form.window(entry) = parse_window_record(read_record(load, *file, static_cast<std::uintmax_t>(entry) + 1));
  if (entries < kWindowCount) form.window(entries) = Window{};
  drop_unanchored_windows(form, entries);
}

void read_field_definitions(FormLoad& load, const Bytes& name, FormModel& form) {
  if (!load.files.exists(name)) {
    load.report_missing(name);
    return;
  }
  std::uintmax_t length = 0;
  std::optional<RecordFile> file = open_records(load, name, kFieldRecordSize, length);
  if (!file) return;
  // Records past field 200 are not read.
  const int fields =
      static_cast<int>(std::min<std::uintmax_t>(rounded_record_count(length, kFieldRecordSize), kFieldCount));
  for (int field = 1; field <= fields && !load.reading.cancelled(); ++field)
    form.field(field) = parse_field_record(read_record(load, *file, static_cast<std::uintmax_t>(field)));
}

// The form-settings file: five numbers; item 2 asks for the fields alone,
// items 3 (orientation) and 4 (copies) replace FORM.CFG's values for this run.
void read_form_settings(FormLoad& load, const Bytes& name, FormModel& form, FormSettings& settings) {
  if (!load.files.exists(name)) return;
  std::optional<host::TextInput> input = load.reading.open_text(name);
  if (!input) return;
  OneBased<int, 5> items;
  long read = 0;  // items that were there: a short file leaves the rest alone
  load.reading.guarded([&] {
    ListReader reader(*input);
    // The count goes up only after a number is stored. A file of three numbers ends with read at
    // 3, so the orientation is set and the copies stay unset, which leaves FORM.CFG's value in
    // force.
    for (; read < OneBased<int, 5>::kLast; ++read) items.at(read + 1) = reader.read_number();
  });
  if (read >= 2 && items.at(2) != 0) form.fields_only = true;
  if (read >= 3) settings.landscape = items.at(3) == 1;
  // Taken without a range check; nothing_to_print turns a count below 1 away before printing.
  if (read >= 4) settings.copies = items.at(4);
}

void read_field_files(FormLoad& load, const Bytes& form_file, LoadedForm& loaded) {
  read_field_definitions(load, companion_name(form_file, 'F'), loaded.model);
  // The condition does the work: the default values are filled in while it is evaluated, and not
  // at all in data-file mode. Only a missing file is taken from the result.
  if (!load.switches.data_file_mode &&
      fill_from_default_values(load.files, load.reading, load.clock, companion_name(form_file, 'D'),
                               load.switches.no_substitution ? Substitution::Off : Substitution::On,
                               loaded.model) == LoadEnd::FileMissing)
    load.file_missing = true;
  read_form_settings(load, companion_name(form_file, 'C'), loaded.model, loaded.settings);
}

void read_plain_text(FormLoad& load, const Bytes& name, FormModel& form) {
  if (!load.files.exists(name)) {
    load.report_missing(name);
    return;
  }
  load.messages.show_busy_word(fixed::kLoading);
  form.clear_grid();
  std::optional<host::TextInput> input = load.reading.open_text(name);
  if (!input) return;
  for (int row = 1; row <= kGridRows && !load.reading.cancelled(); ++row) {
    std::optional<Bytes> line;
    load.reading.guarded([&] { line = read_form_line(*input); });
    if (!line) break;
    form.set_row(row, *line);
  }
}

LoadEnd load_from_data_directory(FormLoad& load, const Bytes& form_file, LoadedForm& loaded) {
  if (!is_record_form(form_file)) {
    read_plain_text(load, form_file, loaded.model);
    return load.end();
  }
  if (!load.files.exists(form_file)) {
    // In fields mode a missing grid is no error: the fields are loaded alone. Otherwise the load
    // stops here with an end of its own, on which the run exits as fatal.
    if (!load.switches.fields_mode) {
      load.files.report_missing(form_file);
      return LoadEnd::FormFileMissing;
    }
    read_field_files(load, form_file, loaded);
    loaded.model.fields_only = true;
    return load.end();
  }
  read_grid_rows(load, form_file, loaded.model);
  read_text_windows(load, companion_name(form_file, 'X'), loaded.model);
  if (load.switches.fields_mode) read_field_files(load, form_file, loaded);
  return load.end();
}

}  // namespace

Loaded<LoadedForm> load_form(FileAccess& files, MessageLine& messages, const host::Clock& clock,
                             const Switches& switches, const Bytes& form_file) {
  Loaded<LoadedForm> loaded;
  if (!files.enter_data_directory()) {
    loaded.end = LoadEnd::NoDataDirectory;
    return loaded;
  }
  FormLoad load{files, messages, clock, switches, Reading(files)};
  loaded.end = load_from_data_directory(load, form_file, loaded.value);
  files.leave_data_directory();
  return loaded;
}

}  // namespace bv::print
