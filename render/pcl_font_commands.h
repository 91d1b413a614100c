#pragma once
// PCL fonts: selection by attributes, symbol set and ID for the primary and
// secondary font (ESC ( and ESC )), the soft-font downloads (ESC )s#W,
// ESC (s#W) and their IDs and control (ESC *c with D, E, F). Each returns
// false for a command it does not carry out.
#include "render/pcl_reader.h"
#include "render/pcl_state.h"

namespace bv::render {

bool pcl_font_selection(PclState& state, const PclCommand& command);
bool pcl_download_command(PclState& state, const PclCommand& command);

}  // namespace bv::render
