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

void read_record_form(host::Machine& m, const Bytes& name, FormModel& form, FormExtent& extent) {
  form.clear_grid();
  skip_failures([&] {
    auto file = host::RecordFile::open(host_file_path(m, name), kWideRecord, host::RecordFile::Mode::Read);
    // Only 170-byte records are understood.
    extent.rows = form_rows(file.length(), kWideRecord);
    for (int r = 1; r <= extent.rows; ++r) {
      form.set_row(r, file.read(static_cast<std::uintmax_t>(r)));
      extent.used_width = std::max(extent.used_width, static_cast<int>(trimmed_right(form.row(r)).size()));
    }
  });
}

void read_text_windows(host::Machine& m, const Bytes& name, FormModel& form) {
  if (!exists(m, name)) return;
  skip_failures([&] {
    auto file = host::RecordFile::open(host_file_path(m, name), kWindowRecordSize, host::RecordFile::Mode::Read);
    // Records past the 201 entries of the window table are not read; entry n
    // (past the last record) stays empty.
    const auto n = std::min<std::uintmax_t>(rounded_record_count(file.length(), kWindowRecordSize), kWindowCount);
    for (std::uintmax_t e = 0; e < n; ++e) form.window(static_cast<int>(e)) = parse_window_record(file.read(e + 1));
  });
}

void read_plain_text(host::Machine& m, const Bytes& name, FormModel& form) {
  if (!exists(m, name)) return;
  form.clear_grid();
  skip_failures([&] {
    auto input = host::TextInput::open(host_file_path(m, name));
    for (int r = 1; r <= kGridRows; ++r) {
      std::optional<Bytes> line = read_form_line(input);
      if (!line) break;
      form.set_row(r, *line);
    }
  });
}

}  // namespace

FormLoad load_preview_form(host::Machine& m, const Bytes& name, FormModel& form, FormExtent& extent) {
  extent = {};
  if (!is_record_form(name)) {
    read_plain_text(m, name, form);
    return FormLoad::Loaded;
  }
  if (!exists(m, name)) return FormLoad::FormFileMissing;
  read_record_form(m, name, form, extent);
  read_text_windows(m, companion_name(name, 'X'), form);
  return FormLoad::Loaded;
}

}  // namespace bv::preview
