#pragma once
// The list text files of a form set as readable text, and back: the default
// values (.FRD), the data file (.DAT) and the form settings (.FRC). Each is
// shown item by item when the system's list writer makes it as it is, and
// kept "as written" line by line when not.
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/form_model.h"
#include "form/source.h"

namespace bv::form {

// "value N = TEXT", one per field in field order, on one line of the file;
// the fields give the notes.
std::string show_values(const Bytes& file, const FormModel& fields);
Bytes build_values(const std::vector<SourceLine>& lines);

// "record = TEXT, TEXT, ...", one per line of the file.
std::string show_data(const Bytes& file);
Bytes build_data(const std::vector<SourceLine>& lines);

// The five numbers by what they mean.
std::string show_form_settings(const Bytes& file);
Bytes build_form_settings(const std::vector<SourceLine>& lines);

// The source lines after the first statement when that starts a file kept as
// written: the file; nothing otherwise.
std::optional<Bytes> verbatim_section(const std::vector<SourceLine>& lines);

}  // namespace bv::form
