#pragma once
// Where each data field and text window goes on, on the character and
// dot-matrix paths: 0 = not printing, else the position in its value or text
// where the next line starts. It lives across rows, strips, copies and forms:
// a field or window not finished on a strip's last row goes on at the first
// row of the next strip or form.
#include <array>

#include "common/form_model.h"
#include "print/passes/kind7_toggle.h"

namespace bv::print {

struct PassProgress {
  std::array<long, kFieldCount + 1> field{};  // fields 1..200
  std::array<long, kWindowCount> window{};    // windows 0..200
  Kind7Toggle kind7;
};

}  // namespace bv::print
