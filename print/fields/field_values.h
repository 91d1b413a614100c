#pragma once
// Field values: read one item per field, in field order, from the
// default-values file or a record of the data file; the system's own values
// put into date, time and counter fields; every value translated for
// printing (247 becomes the double quote).
#include "common/form_model.h"
#include "common/list_format.h"
#include "common/record_source.h"
#include "host/clock.h"
#include "print/io/file_access.h"
#include "print/io/reading.h"
#include "print/state/outcome.h"

namespace bv::print {

enum class Substitution { On, Off };  // Off with /DE: the stored date and time texts are kept

// Values 1 .. the field count from the next items, as part of the reading.
// An item that cannot be read (the file ended, or the user cancelled a disk
// error) leaves the field's value as it was; once the reading is cancelled
// nothing more is read. Date and time fields get the clock's reading now.
void read_values(Reading& reading, RecordSource& items, Substitution substitution, const host::LocalTime& now,
                 FormModel& form);

// The default-values file (NAME.FRD, named by the caller) into the field
// values, as part of the form's reading: FileMissing (after message 402)
// when it is missing, else the reading's end.
LoadEnd fill_from_default_values(FileAccess& files, Reading& reading, const host::Clock& clock, const Bytes& name,
                                 Substitution substitution, FormModel& form);

}  // namespace bv::print
