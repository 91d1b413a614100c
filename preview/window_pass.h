#pragma once
// The window pass: text windows laid out as the print program lays them out,
// file-inclusion windows drawn as their pictures.
#include "preview/drawing.h"

namespace bv::preview {

// Entries 0..200 of the window table; the abort key is polled after each.
void draw_windows(const Loaded& loaded, Canvas& canvas);

}  // namespace bv::preview
