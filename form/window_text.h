#pragma once
// The text-window file (.FRX) as readable text, and back: one line per entry.
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/form_model.h"
#include "form/source.h"

namespace bv::form {

// The body of the [windows] section; the grid tells which entries are anchored.
std::string show_windows(const Bytes& file, const FormModel& grid);
Bytes build_windows(const std::vector<SourceLine>& lines);

}  // namespace bv::form
