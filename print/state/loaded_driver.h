#pragma once
// The printer driver with the character tables and bit-image glyphs made for
// it: loaded once at start-up and read-only after.
#include "common/char_tables.h"
#include "common/driver.h"
#include "print/job/dot_glyphs.h"

namespace bv::print {

struct LoadedDriver {
  Driver driver;
  CharTables tables;
  DotGlyphs dot_glyphs;  // the 12 x 12 dot cells of the dot-matrix graphics
};

}  // namespace bv::print
