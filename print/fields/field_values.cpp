#include "print/fields/field_values.h"

#include "common/char_tables.h"
#include "common/machine_routines.h"
#include "print/fields/system_values.h"

namespace bv::print {

void read_values(Reading& reading, RecordSource& items, Substitution substitution, const host::LocalTime& now,
                 FormModel& form) {
  const Table translation = base_table();
  const int fields = form.field_count();
  // Each item is read into the room the value before it had: a value changes
  // only when its item was read whole. The operation holds one reference, so
  // that it is made without the heap for each of the items.
  struct ItemRead {
    RecordSource& items;
    Bytes item;
    Bytes* value = nullptr;
  } read{items, {}, nullptr};
  for (int field = 1; field <= fields; ++field) {
    Bytes& value = form.value(field);
    read.value = &value;
    if (!reading.cancelled())
      reading.guarded([&read] {
        read.items.read_item_into(read.item);
        read.value->swap(read.item);
      });
    if (substitution == Substitution::On) {
      if (auto system = system_value(form.field(field), now)) value = *system;
    }
    translate(value, translation);
  }
}

LoadEnd fill_from_default_values(FileAccess& files, Reading& reading, const host::Clock& clock, const Bytes& name,
                                 Substitution substitution, FormModel& form) {
  if (!files.exists(name)) {
    files.report_missing(name);
    return LoadEnd::FileMissing;
  }
  std::optional<host::TextInput> input = reading.open_text(name);
  if (!input) return reading.end();
  ListRecords items(*input);
  read_values(reading, items, substitution, clock.now(), form);
  return reading.end();
}

}  // namespace bv::print
