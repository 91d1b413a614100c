#pragma once
// PCL graphics: raster images (ESC *t, *r, *b) and filled rectangles (ESC *c
// with A, B, H, V, G, P). Each returns false for a command it does not draw.
#include "render/pcl_reader.h"
#include "render/pcl_state.h"

namespace bv::render {

bool pcl_raster_command(PclState& state, const PclCommand& command);
bool pcl_rectangle_command(PclState& state, const PclCommand& command);

}  // namespace bv::render
