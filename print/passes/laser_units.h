#pragma once
// Positions on laser printers: grid rows through pair 12 (row 1 is 0), and
// horizontal distances through pair 13 in printer units, 30 per grid column
// (1/300 inch at 10 characters per inch) or 72 (decipoints) for kind 13.
#include "common/driver.h"
#include "common/numeric.h"
#include "common/units.h"

namespace bv::print {

inline int units_per_column(PrinterKind kind) {
  return kind == PrinterKind::LaserDecipoints ? kDecipointsPerColumn : kDotsPerColumn;
}

// Numbers in position strings are written in decimal without sign or blank.
inline Bytes vertical_position(const Driver& driver, long row) {
  return driver.pair_start(ControlPair::VerticalPosition) + number_text(row - 1) +
         driver.pair_end(ControlPair::VerticalPosition);
}
inline Bytes horizontal_position(const Driver& driver, long distance) {
  return driver.pair_start(ControlPair::HorizontalPosition) + number_text(distance) +
         driver.pair_end(ControlPair::HorizontalPosition);
}

}  // namespace bv::print
