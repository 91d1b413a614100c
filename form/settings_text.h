#pragma once
// The shared settings files FORM.CFG and FORM.VID as readable text, and back.
// Each is shown item by item when the settings writers make it as it is, and
// kept "as written" line by line when not.
#include <string>
#include <vector>

#include "common/bytes.h"
#include "form/source.h"

namespace bv::form {

std::string show_settings(const std::string& name, const Bytes& file);
Bytes build_settings(const std::vector<SourceLine>& lines);

std::string show_colours(const std::string& name, const Bytes& file);
Bytes build_colours(const std::vector<SourceLine>& lines);

}  // namespace bv::form
