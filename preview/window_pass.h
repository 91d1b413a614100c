#pragma once
// The window pass: every text window laid out as the print program lays it
// out (word-wrapped by the driver's widths of the window's font, measured in
// printer dots), every character drawn as a character box; file-inclusion
// windows drawn as their pictures.
#include "host/machine.h"
#include "preview/drawing.h"

namespace bv::preview {

// Entries 0..200 of the window table; the abort key is polled after each.
// Pictures are looked up in the current directory.
void draw_windows(host::Machine& m, const Loaded& loaded, Canvas& canvas);

// One text window (types 1..7, a text that is not empty).
void draw_text_window(const Loaded& loaded, Canvas& canvas, const Window& window);

}  // namespace bv::preview
