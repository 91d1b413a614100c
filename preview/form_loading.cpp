/*
 * Builds the preview's form, choosing the reader by the file name. A record form must exist; its
 * grid and extent are read first, then the windows from its companion file, which may be absent.
 * Other names are read as plain text and leave the extent untouched. Rows and windows are stored
 * one by one as they are read, so those stored before a failure remain.
 */
#include "preview/form_loading.h"

#include <algorithm>

#include "common/dos_path.h"
#include "common/form_files.h"
#include "common/machine_routines.h"
#include "common/settings.h"
#include "host/record_file.h"
#include "host/text_input.h"

namespace bv::preview {

namespace {

void read_record_form(const host::Drives& drives, const Bytes& name, FormModel& form, FormExtent& extent) {
  form.clear_grid();
  skip_failures([&] {
    auto file = host::RecordFile::open(host_file_path(drives, name), kWideRecord, host::RecordFile::Mode::Read);
    // Only 170-byte records are understood.
    extent.rows = form_rows(file.length(), kWideRecord);
    // The row count is already set from the file length, so a read that fails midway keeps it,
    // while used_width covers only the rows that were read.
    for (int row = 1; row <= extent.rows; ++row) {
      form.set_row(row, file.read(static_cast<std::uintmax_t>(row)));
      // Trailing blanks do not count: a row whose last character stands in column 80 gives 80, and
      // the widest row wins.
      extent.used_width = std::max(extent.used_width, static_cast<int>(trimmed_right(form.row(row)).size()));
    }
  });
}

void read_text_windows(const host::Drives& drives, const Bytes& name, FormModel& form) {
  if (!exists(drives, name)) return;
  skip_failures([&] {
    auto file = host::RecordFile::open(host_file_path(drives, name), kWindowRecordSize, host::RecordFile::Mode::Read);
    // Records past the 201 entries of the window table are not read; entry
    // `entries` (past the last record) stays empty.
    const auto entries = std::min<std::uintmax_t>(rounded_record_count(file.length(), kWindowRecordSize), kWindowCount);
    // Window entries count from 0 but records from 1, so entry 0 comes from record 1.
    for (std::uintmax_t entry = 0; entry < entries; ++entry)
      form.window(static_cast<int>(entry)) = parse_window_record(file.read(entry + 1));
  });
}

void read_plain_text(const host::Drives& drives, const Bytes& name, FormModel& form) {
  if (!exists(drives, name)) return;
  form.clear_grid();
  skip_failures([&] {
    auto input = host::TextInput::open(host_file_path(drives, name));
    for (int row = 1; row <= kGridRows; ++row) {
      std::optional<Bytes> line = read_form_line(input);
      // A short text leaves the remaining rows as clear_grid left them; lines beyond kGridRows are
      // not read.
      if (!line) break;
      form.set_row(row, *line);
    }
  });
}

}  // namespace

std::optional<PreviewForm> load_preview_form(const host::Drives& drives, const Bytes& file_name) {
  PreviewForm loaded;
  if (!is_record_form(file_name)) {
    read_plain_text(drives, file_name, loaded.model);
    return loaded;
  }
  // Checked before reading, since read_record_form skips failures and could not report the missing
  // file to the caller.
  if (!exists(drives, file_name)) return std::nullopt;
  read_record_form(drives, file_name, loaded.model, loaded.extent);
  read_text_windows(drives, companion_name(file_name, 'X'), loaded.model);
  return loaded;
}

}  // namespace bv::preview
