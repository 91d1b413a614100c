#pragma once
// One vertical strip of the page: a form wider than the carriage is printed
// in strips of the print width, each on its own sheet.
#include "common/settings.h"

namespace bv::print {

struct Strip {
  int first_column = 1;  // the strip's columns are first_column .. first_column + width - 1
  int width = kDefaultCarriageWidth;
  int number = 1;  // strip k ...
  int count = 1;   // ... of n; n grows while strip 1 is printed
  int last_column() const { return first_column + width - 1; }
};

// Which path a pass prints for: the passes are shared, with the dot-matrix
// path's differences.
enum class PrintPath { Character, DotMatrix };

}  // namespace bv::print
