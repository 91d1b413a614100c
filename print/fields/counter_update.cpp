#include "print/fields/counter_update.h"

// The definition file is replaced as a whole, through a new file renamed over
// it, so a full disk or a failing write at any point leaves every record as
// it was: a record written in place could be left half old and half new.
#include <optional>

#include "common/form_files.h"
#include "common/machine_routines.h"
#include "host/files.h"
#include "host/replace_file.h"
#include "host/runtime_error.h"
#include "print/fields/counter_text.h"

namespace bv::print {

namespace {

bool has_counter(const FormModel& form) {
  for (int number = 1, fields = form.field_count(); number <= fields; ++number)
    if (form.field(number).is_counter()) return true;
  return false;
}

// The record before text 3 as the loader took it: the seven attributes,
// texts 1 and 2.
Bytes definition_head(const Field& field) { return field_record(field).substr(0, field_layout::kText3.offset); }

// The file's bytes, read only when it is there: the update never makes a
// definition file that has gone. Nothing when the user cancelled the error.
std::optional<Bytes> read_definitions(FileAccess& files, const Bytes& name) {
  std::optional<Bytes> bytes;
  files.guarded([&] {
    if (!files.exists(name)) throw host::RuntimeError(host::rt::kFileNotFound, name);
    bytes = host::read_whole_file(files.path(name));
  });
  return bytes;
}

void advance_counter(Bytes& definitions, int number, FormModel& form) {
  const std::size_t offset = static_cast<std::size_t>(number - 1) * kFieldRecordSize;
  // A record that the file no longer holds in full gets the definition the
  // form was printed with; a gap before it is filled with 00h, as a record
  // written past the end of the file leaves it.
  Bytes head = offset < definitions.size() ? definitions.substr(offset, field_layout::kText3.offset) : Bytes();
  head += definition_head(form.field(number)).substr(head.size());
  if (definitions.size() < offset + kFieldRecordSize) definitions.resize(offset + kFieldRecordSize, '\0');

  const Bytes next = advance_counter_text(form.value(number));
  form.field(number).text3 = next;
  definitions.replace(offset, kFieldRecordSize, head + fit(next, field_layout::kText3.width));
}

}  // namespace

void counter_update(FileAccess& files, const Switches& switches, Printed form_printed, const Bytes& definitions,
                    FormModel& form) {
  if (!switches.fields_mode || switches.data_file_mode || form_printed != Printed::Complete) return;
  if (!has_counter(form)) return;
  if (!files.enter_data_directory()) return;
  if (std::optional<Bytes> bytes = read_definitions(files, definitions)) {
    for (int number = 1, fields = form.field_count(); number <= fields; ++number)
      if (form.field(number).is_counter()) advance_counter(*bytes, number, form);
    files.guarded([&] { host::replace_file_atomically(files.path(definitions), *bytes); });
  }
  files.leave_data_directory();
}

}  // namespace bv::print
