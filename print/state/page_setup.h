#pragma once
// How the pages come out: FORM.CFG's carriage width, orientation and copies,
// the last two replaced by the form-settings file when it gives them. Fixed
// once the form is loaded.
#include <optional>

#include "common/settings.h"

namespace bv::print {

// What the form-settings file (.FRC) says about the pages, where it says it.
struct FormSettings {
  std::optional<bool> landscape;
  std::optional<int> copies;
};

struct PageSetup {
  bool landscape = false;
  int copies = 1;
  int print_width = kDefaultCarriageWidth;  // the carriage width in columns, taken once at start-up
  bool fields_mode = false;                 // data fields are printed
};

}  // namespace bv::print
