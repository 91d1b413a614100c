#pragma once
// An output that would overwrite the stream being read: the PDF, or the
// PNG file of any page up to the page bound, naming the input file by its
// device and inode (so also through a link or another name of it). Such a
// run is refused before anything is written.
#include <optional>
#include <string>

#include "host/files.h"
#include "render/command_line.h"

namespace bv::render {

// The output that is the input, or nothing.
std::optional<std::string> output_naming_input(const RenderOptions& options, const host::FileId& input);

}  // namespace bv::render
