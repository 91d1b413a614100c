#pragma once
// Page geometry of every path: how many grid rows a form prints and how its
// 170 columns are cut into vertical strips that each fill one sheet.
#include "common/form_model.h"
#include "print/page/strip.h"

namespace bv::print {

// The print width in columns. A carriage width below one column (a damaged
// FORM.CFG) counts as the default 79, so the strips still cover the grid.
int print_width(int carriage_width);

// The number of grid rows to print: through the last line of the lowest data
// field for a fields-only form, else through the last non-blank grid row.
int rows_to_print(const FormModel& form);

// While strip 1 is printed: grows strip.count to the number of strips that
// the grid row needs at the print width.
void update_strip_count(const FormModel& form, int row, int width, Strip& strip);

// Strips a row whose last non-blank column is x needs at print width w, as
// the single-precision INT(x / w + 0.99).
int strips_needed(int last_column, int width);

// Strip k (number) of n (count) at print width w: columns (k - 1) * w + 1
// on, the width cut so that the strip ends at column 170 at the latest.
Strip strip_for(int number, int count, int width);

// The strip's part of a grid row.
Bytes strip_part(const Bytes& row, const Strip& strip);

}  // namespace bv::print
