#pragma once
// The data-file run (/DAT): the form printed once per record of its data
// file, each record one item per field in field order.
#include <functional>

#include "common/form_model.h"
#include "host/clock.h"
#include "print/io/file_access.h"
#include "print/io/output_channel.h"
#include "print/state/outcome.h"

namespace bv::print {

// Reads the data file of the form file named form_file from the data
// directory, record by record, into the field values (date and time fields
// get the clock's reading at each record) and calls print_step for each
// record with the form's number, which then moves on. Stops at the end of the
// file, once the channel no longer prints, or at a record whose reading the
// user cancelled (also the reading of the previous form's last file-inclusion
// window): the run's end is then Cancelled. NoDataDirectory and FileMissing
// after their messages, and NoRecord for a file that holds no record, print
// nothing.
LoadEnd data_file_run(FileAccess& files, const host::Clock& clock, const OutputChannel& out, const Bytes& form_file,
                      FormModel& form, int& form_counter, const std::function<JobEnd(int form_number)>& print_step);

}  // namespace bv::print
