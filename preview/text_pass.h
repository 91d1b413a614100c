#pragma once
// The text pass: every character of text becomes an outline box as wide and
// high as the printer driver's font makes it, so that proportional text, font
// changes and line lengths look as they will on paper.
#include "preview/drawing.h"

namespace bv::preview {

// Rows 1..L; the abort key is polled after every row that is not entirely blank.
DrawingOutcome text_pass(const Loaded& loaded, Canvas& canvas);

// One grid row: its runs, each in the font its marker selects (font 4
// without one).
void draw_text_row(const Loaded& loaded, Canvas& canvas, int row_number);

}  // namespace bv::preview
