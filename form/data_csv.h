#pragma once
// A data file (NAME.DAT) as a CSV file in UTF-8, and back: one row per line
// of the file, each item a value (common/csv_records.h reads the CSV file as
// the print program does). A text stands in double quotes, a number without
// them, as the system's writer tells them apart, so that show then build
// gives back the same bytes.
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"

namespace bv::form {

// The CSV text of a data file, rows ended by LF; nothing when building it
// would not give back the same bytes: the file is not as the system's list
// writer makes it from its items (texts in double quotes, whole numbers
// without, items separated by commas, each line ended by CR LF), or it holds
// a byte that no character of a CSV file becomes (00h, a control byte other
// than tab, CR and LF).
std::optional<std::string> show_data_csv(const Bytes& file);

struct DataFile {
  Bytes bytes;
  std::vector<std::string> warnings;  // rows whose columns differ from the first row's
};

// The data file of a CSV text, each row a line as the system's writer writes
// it: a value that stood in double quotes, or that is no whole number as the
// writer writes one (an optional minus and digits without a leading 0), a
// text; any other a number. With `header` the first row is read past. Throws
// SourceError at the first problem, naming its line and column.
DataFile build_data_csv(const std::string& text, bool header);

// What `bvform show NAME.DAT` writes: the CSV text, or else a source
// "data file NAME.DAT" holding the file in the notation of the form set's
// data section, which keeps any file "as written".
std::string show_data_file(const Bytes& name, const Bytes& file);

}  // namespace bv::form
