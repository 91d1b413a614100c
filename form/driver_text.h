#pragma once
// A printer driver as readable text, and back.
#include <string>

#include "common/bytes.h"
#include "form/source.h"

namespace bv::form {

// The source of the driver file `name` holding `file`.
std::string show_driver(const std::string& name, const Bytes& file);
// The driver file from the statements of a source after its "driver" line.
Bytes build_driver(const std::vector<SourceLine>& lines);

}  // namespace bv::form
