#pragma once
// What the print program's readers of the form's files share: the switch to
// the data directory with its message, the missing-file message, and opening
// a text file under the error trap.
#include <optional>

#include "host/files.h"
#include "print/run_state.h"

namespace bv::print {

// Makes the data directory current. When that fails: message 401 "Invalid
// Data Path", a key, the start-up directory current again, and false.
bool enter_data_directory(PrintRun& run);

// Message 402 "File (name) Not Found", a key, and the abort flag: nothing is
// printed.
void report_missing_file(PrintRun& run, const Bytes& name);

// The text file opened as one guarded operation; empty when the user
// cancelled the error.
std::optional<host::TextInput> open_text_file(PrintRun& run, const Bytes& name);

}  // namespace bv::print
