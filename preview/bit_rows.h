#pragma once
// The two machine-level routines of the pictures. A row of bits is taken in
// byte order, each byte from its most significant bit down (the TIFF default
// fill order); a 0 bit is black, a 1 bit leaves the paper as it is.
#include "common/bytes.h"
#include "host/graphics_screen.h"

namespace bv::preview {

// Keeps every step-th bit in place: output bit j is input bit
// (j + 1) x step - 1 (bits counted from 0), packed most significant bit first
// over the row from its start. The rest of the last, incomplete output byte is
// left white, the bytes after it as they were; a step of 0 leaves the row
// unchanged.
void thin_bits(Bytes& row, int step);

// Draws the row at (x, y) and to its right, one pixel per bit: a 0 bit sets
// the pixel to black (BIOS write pixel), a 1 bit leaves it.
void plot_bits(host::GraphicsScreen& screen, const Bytes& row, int y, int x);

}  // namespace bv::preview
