#include "print/fields/counter_update.h"

// Records are rewritten one at a time in place, so a failure leaves every
// other record as it was.
#include <optional>

#include "common/machine_routines.h"
#include "host/files.h"
#include "host/runtime_error.h"
#include "print/fields/counter_text.h"

namespace bv::print {

namespace {

constexpr std::size_t kRecordLength = 127;
constexpr std::size_t kText3Offset = 57;
constexpr std::size_t kText3Width = 70;

bool has_counter(const FormModel& form) {
  for (int i = 1; i <= form.field_count; ++i)
    if (form.field(i).is_counter()) return true;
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
std::optional<host::RecordFile> open_definitions(FileAccess& files, const Bytes& name) {
  std::optional<host::RecordFile> file;
  files.guarded([&] {
    const std::filesystem::path path = files.path(name);
    if (!files.exists(name)) throw host::RuntimeError(host::rt::kFileNotFound, name);
    file.emplace(host::RecordFile::open(path, kRecordLength, host::RecordFile::Mode::ReadWrite));
  });
  return file;
}

void advance_counter(FileAccess& files, host::RecordFile& file, int i, FormModel& form) {
  Bytes record;
  if (!files.guarded([&] { record = file.read(static_cast<std::uintmax_t>(i)); })) return;
  // A record that the file no longer holds in full gets the definition the
  // form was printed with.
  Bytes head = record.substr(0, kText3Offset);
  if (head.size() < kText3Offset) head += definition_head(form.field(i)).substr(head.size());

  const Bytes next = advance_counter_text(form.value(i));
  form.field(i).text3 = next;
  const Bytes updated = head + fit(next, kText3Width);
  files.guarded([&] { file.write(static_cast<std::uintmax_t>(i), updated); });
}

}  // namespace

void counter_update(FileAccess& files, const Switches& switches, const Bytes& definitions, FormModel& form) {
  if (!switches.fields_mode || switches.data_file_mode || !files.status().print_allowed) return;
  if (!has_counter(form)) return;
  if (!files.enter_data_directory()) return;
  std::optional<host::RecordFile> file = open_definitions(files, definitions);
  if (file) {
    for (int i = 1; i <= form.field_count; ++i)
      if (form.field(i).is_counter()) advance_counter(files, *file, i, form);
    files.guarded([&] { file->close(); });
  }
  files.leave_data_directory();
}

}  // namespace bv::print
