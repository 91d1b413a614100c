#pragma once
// The data-file run (/DAT): the form printed once per record of its data
// file, each record one item per field in field order.
#include <filesystem>
#include <functional>
#include <optional>

#include "common/csv_records.h"
#include "common/form_model.h"
#include "host/clock.h"
#include "print/io/file_access.h"
#include "print/io/output_channel.h"
#include "print/state/outcome.h"
#include "print/state/run_options.h"

namespace bv::print {

// Where the records come from: the form's data file (NAME.DAT in the data
// directory), or the file --data names by its host path, a data file or a
// CSV file that was checked before anything was printed.
struct RecordFile {
  std::filesystem::path path;  // empty: the form's data file
  std::optional<CsvEncoding> csv;
  CsvOptions csv_options;
  std::optional<RecordRange> records;  // --records: only these are printed
};

// Reads the records, one by one, into the field values (date and time
// fields get the clock's reading at each record) and calls print_step for
// each record with the form's number, which then moves on; a record outside
// the range is read and not printed, so that the numbers are those of a whole
// run. Stops at the end of the file, after the range, once the channel no
// longer prints, or at a record whose reading the user cancelled (also the
// reading of the previous form's last file-inclusion window): the run's end
// is then Cancelled. NoDataDirectory and FileMissing after their messages,
// and NoRecord when no record was printed, print nothing.
LoadEnd data_file_run(FileAccess& files, const host::Clock& clock, const OutputChannel& out, const Bytes& form_file,
                      const RecordFile& source, FormModel& form, int& form_counter,
                      const std::function<JobEnd(int form_number)>& print_step);

}  // namespace bv::print
