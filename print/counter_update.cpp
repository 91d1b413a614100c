// After a single form is printed, every counter field moves on and its next
// value is written back into the field-definition file (text 3, offsets 57 to
// 126 of the field's 127-byte record). Records are rewritten one at a time in
// place, so a failure leaves every other record as it was.
#include <optional>

#include "common/dos_path.h"
#include "common/machine_routines.h"
#include "host/files.h"
#include "host/runtime_error.h"
#include "print/counter_text.h"
#include "print/data_files.h"
#include "print/error_trap.h"
#include "print/steps.h"

namespace bv::print {

namespace {

constexpr std::size_t kRecordLength = 127;
constexpr std::size_t kText3Offset = 57;
constexpr std::size_t kText3Width = 70;

bool has_counter(const PrintRun& run) {
  for (int i = 1; i <= run.form.field_count; ++i)
    if (run.form.field(i).is_counter()) return true;
  return false;
}

// Bytes 0..56 as the loader took them: the seven attributes, texts 1 and 2.
Bytes definition_head(const Field& f) {
  Bytes head;
  for (int a : f.attributes()) head += static_cast<char>(a & 0xFF);
  return head + fit(f.text1, 25) + fit(f.text2, 25);
}

// The record file is opened for writing only when it is there: opening a
// missing one would create an empty definition file.
void open_definitions(PrintRun& run, const Bytes& name, std::optional<host::RecordFile>& file) {
  guarded(run, [&] {
    const std::filesystem::path path = host_file_path(run.m, name);
    if (!file_exists(run.m, name)) throw host::RuntimeError(host::rt::kFileNotFound, name);
    file.emplace(host::RecordFile::open(path, kRecordLength, host::RecordFile::Mode::ReadWrite));
  });
}

void advance_counter(PrintRun& run, host::RecordFile& file, int i) {
  Bytes record;
  if (!guarded(run, [&] { record = file.read(static_cast<std::uintmax_t>(i)); })) return;
  // A record that the file no longer holds in full gets the definition the
  // form was printed with.
  Bytes head = record.substr(0, kText3Offset);
  if (head.size() < kText3Offset) head += definition_head(run.form.field(i)).substr(head.size());

  Bytes next = advance_counter_text(run.form.value(i));
  run.form.field(i).text3 = next;
  const Bytes updated = head + fit(next, kText3Width);
  guarded(run, [&] { file.write(static_cast<std::uintmax_t>(i), updated); });
}

}  // namespace

void counter_update(PrintRun& run) {
  if (!run.fields_mode || run.data_file_mode || !run.print_allowed) return;
  if (!has_counter(run) || run.form_file_name.empty()) return;
  if (!enter_data_directory(run)) return;
  Bytes name = run.form_file_name;
  name.back() = 'F';
  std::optional<host::RecordFile> file;
  open_definitions(run, name, file);
  if (file) {
    for (int i = 1; i <= run.form.field_count; ++i)
      if (run.form.field(i).is_counter()) advance_counter(run, *file, i);
    guarded(run, [&] { file->close(); });
  }
  switch_back(run.m, run.startup);
}

}  // namespace bv::print
