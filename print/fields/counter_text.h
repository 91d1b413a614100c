#pragma once
// Counter fields count like an odometer: the last digit or letter moves on
// and a wrap carries to the left.
#include "common/bytes.h"

namespace bv::print {

// Letters are taken in upper case; 0-8 and A-Y step to the next one, 9 wraps
// to 0 and Z to A with a carry, any other character lets the carry pass. A
// carry out of the first character is dropped: A-99 -> B-00, Z9 -> A0.
Bytes advance_counter_text(const Bytes& text);

}  // namespace bv::print
