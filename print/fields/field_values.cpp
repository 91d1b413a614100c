#include "print/fields/field_values.h"

#include "common/char_tables.h"
#include "common/machine_routines.h"
#include "print/fields/system_values.h"

namespace bv::print {

void read_values(FileAccess& files, ListReader& items, Substitution substitution, const host::LocalTime& now,
                 FormModel& form) {
  const Table translation = base_table();
  const int fields = form.field_count();
  for (int i = 1; i <= fields; ++i) {
    Bytes& value = form.value(i);
    if (files.status().loading_allowed) files.guarded([&] { value = items.read_text(); });
    if (substitution == Substitution::On) {
      if (auto v = system_value(form.field(i), now)) value = *v;
    }
    translate(value, translation);
  }
}

void fill_from_default_values(FileAccess& files, const host::Clock& clock, const Bytes& name, Substitution substitution,
                              FormModel& form) {
  if (!files.exists(name)) {
    files.report_missing(name);
    return;
  }
  std::optional<host::TextInput> input = files.open_text(name);
  if (!input) return;
  ListReader items(*input);
  read_values(files, items, substitution, clock.now(), form);
}

}  // namespace bv::print
