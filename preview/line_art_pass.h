#pragma once
// The line-art pass: box-drawing characters become lines through the cell
// centre, shading and control codes grey blocks, bullets small ellipses.
#include "preview/drawing.h"

namespace bv::preview {

// Rows 1..L, columns 1..C of the page format; the abort key is polled after
// every row that is not entirely blank.
DrawingOutcome line_art_pass(const FormModel& form, Canvas& canvas);

// The strokes of one grid character in the cell whose left edge is x and
// bottom edge y; next is the character after it in the row (0 past the end).
void draw_line_art(Canvas& canvas, std::uint8_t character, std::uint8_t next, int x, int y);

}  // namespace bv::preview
