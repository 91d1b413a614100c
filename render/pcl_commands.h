#pragma once
// What each PCL escape sequence does to the printer: positioning, page
// format, fonts and downloads, rectangles and raster graphics. A command
// this printer does not draw is counted in the skip log by its name.
#include "render/pcl_reader.h"
#include "render/pcl_state.h"

namespace bv::render {

void apply_pcl_command(PclState& state, const PclItem& item);

// "ESC *v#N" style: how the skip log names a command.
std::string pcl_command_name(const PclCommand& command);

}  // namespace bv::render
