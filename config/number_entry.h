#pragma once
// Number entry of the configuration program: digits typed at the cursor.
// The starting value is not shown; Enter without a digit typed gives it back.
#include <cstdint>

#include "host/console.h"
#include "host/text_screen.h"

namespace bv::config {

// Returns the key that ended entry, Esc or Enter. On Enter value becomes the
// number typed (a number too large for 16 bits leaves value as it was); on
// Esc value is not changed. Backspace before the first digit is ignored, so
// the prompt left of the cursor is never erased.
std::uint8_t number_entry(host::TextScreen& screen, const host::Console& console, int& value);

}  // namespace bv::config
