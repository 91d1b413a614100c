#pragma once
// The data of the dot-matrix bit-image graphics: a 12 x 12 dot cell for each
// graphic character, printed in two passes of an 8-dot head, and the Epson
// commands that frame the passes.
#include <array>
#include <cstddef>

#include "common/bytes.h"
#include "common/driver.h"

namespace bv::print {

// Per byte value, the 12 columns of each pass: pass 1 carries dot rows 1..8
// (bit 7 on top), pass 2 dot rows 9..12 in its upper four bits. A byte without
// a cell gives 12 zero columns in each pass, so a pass always holds 12 columns
// per grid byte.
struct DotGlyphs {
  std::array<Bytes, 256> pass1;
  std::array<Bytes, 256> pass2;
};
DotGlyphs build_dot_glyphs();

// The line spacing of a dot-matrix printer kind (4..8): normal is 1/6 inch;
// before_pass1 and before_pass2 split the same 1/6 inch between the two passes
// of a graphics row. Any other kind has no spacing commands (all empty).
struct DotSpacing {
  Bytes normal;
  Bytes before_pass1;
  Bytes before_pass2;
};
DotSpacing dot_spacing(PrinterKind kind);

// ESC "L" and the count N = 12 x columns, low byte first: the double-density
// bit image for a strip part of the given number of grid columns (at most 5461).
Bytes bit_image_header(std::size_t columns);

}  // namespace bv::print
