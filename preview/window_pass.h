#pragma once
// The window pass: every text window laid out as the print program lays it
// out (word-wrapped by the driver's widths of the window's font, measured in
// printer dots), every character drawn as a character box; file-inclusion
// windows drawn as their pictures.
#include <vector>

#include "host/drives.h"
#include "preview/drawing.h"

namespace bv::preview {

// Entries 0..200 of the window table; the abort key is polled after each
// (and after every picture row). Pictures are looked up in the current
// directory of the drives.
DrawingOutcome draw_windows(const host::Drives& drives, const Loaded& loaded, Canvas& canvas);

// One line of a text window: its characters, the pen's start (right
// alignment included) and baseline in pixels, and the grid row it covers.
struct WindowLine {
  Bytes text;
  int x = 0;
  int y = 0;
  long row = 0;
};

// The lines of one text window (types 1..7, a text that is not empty).
std::vector<WindowLine> lay_out_text_window(const Loaded& loaded, const PageGeometry& page, const Window& window);
// Draws them, every character as a box of the window's font.
void draw_text_window(const Loaded& loaded, Canvas& canvas, const Window& window);

}  // namespace bv::preview
