#pragma once
// The field-definition file (.FRF) as readable text, and back: one line per field.
#include <string>
#include <vector>

#include "common/bytes.h"
#include "form/source.h"

namespace bv::form {

std::string show_fields(const Bytes& file);
Bytes build_fields(const std::vector<SourceLine>& lines);

}  // namespace bv::form
