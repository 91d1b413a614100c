#pragma once
// After a single form is printed, every counter field moves on and its next
// value is written back into the field-definition file (text 3 of the
// field's record).
#include "common/form_model.h"
#include "print/io/file_access.h"
#include "print/state/outcome.h"
#include "print/state/run_options.h"

namespace bv::print {

// definitions names the form's field-definition file (NAME.FRF). Runs only
// in fields mode without a data file, after a form that printed complete.
void counter_update(FileAccess& files, const Switches& switches, Printed form_printed, const Bytes& definitions,
                    FormModel& form);

}  // namespace bv::print
