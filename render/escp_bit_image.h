#pragma once
// ESC/P bit images: columns of dots printed from the top of the print
// position across the line, one, three or six bytes a column (8, 24 or 48
// pins, the top pin in the most significant bit), at the horizontal density
// of the mode. Each dot is drawn as a square as wide as the pin pitch, so
// that dots next to each other run together into lines as the printer's
// round dots do.
#include <optional>
#include <string_view>

#include "render/escp_state.h"

namespace bv::render {

struct BitImageMode {
  double density = 60;  // columns per inch
  int bytes_per_column = 1;
  double pin_pitch = 0;  // page units between two pins
};

// The mode of ESC * m, or none for a mode the printer does not have.
std::optional<BitImageMode> bit_image_mode(int mode, DotMatrixModel model);

// Prints `columns` columns from `data` (short data prints what there is) and
// moves the print position past them.
void print_bit_image(EscpState& state, const BitImageMode& mode, int columns, std::string_view data);

// ESC ^: nine-pin images, two bytes a column (the ninth pin in the top bit
// of the second byte).
void print_nine_pin_image(EscpState& state, double density, int columns, std::string_view data);

}  // namespace bv::render
