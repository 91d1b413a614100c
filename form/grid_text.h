#pragma once
// The form file (.FRM) as readable text, and back: one line per grid row.
#include <string>
#include <vector>

#include "common/bytes.h"
#include "form/source.h"

namespace bv::form {

// The body of the [grid] section for a form file.
std::string show_grid(const Bytes& file);
Bytes build_grid(const std::vector<SourceLine>& lines);

}  // namespace bv::form
