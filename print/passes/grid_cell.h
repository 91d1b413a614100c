#pragma once
// A grid cell read safely by the passes that look beyond their own row or
// column: a position outside the grid (a row beyond 102 in a fields-only
// form, a column beyond 170) reads as a blank.
#include "common/form_model.h"

namespace bv::print {

inline std::uint8_t grid_cell(const FormModel& form, long row, long column) {
  if (row < 1 || row > kGridRows || column < 1 || column > kGridColumns) return ' ';
  return at(form.row(static_cast<int>(row)), column);
}

}  // namespace bv::print
