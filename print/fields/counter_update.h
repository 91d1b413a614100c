#pragma once
// After a single form is printed, every counter field moves on and its next
// value is written back into the field-definition file (text 3 of the
// field's record).
#include "common/form_model.h"
#include "print/io/file_access.h"

namespace bv::print {

// definitions names the form's field-definition file (NAME.FRF). Runs only
// in fields mode without a data file, and while printing is allowed.
void counter_update(FileAccess& files, const Switches& switches, const Bytes& definitions, FormModel& form);

}  // namespace bv::print
