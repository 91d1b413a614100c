#pragma once
// The printer driver with the character tables made for it: loaded once at
// start-up and read-only after.
#include "common/char_tables.h"
#include "common/driver.h"

namespace bv::print {

struct LoadedDriver {
  Driver driver;
  CharTables tables;
};

}  // namespace bv::print
