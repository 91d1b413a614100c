#include "common/numeric.h"

#include <limits>

namespace bv {

std::string number_text(long number) {
  // STR$ puts a blank or a minus sign in front; the system drops that position.
  std::string digits = std::to_string(number < 0 ? -number : number);
  return digits;
}

int bit_test(int value, int bit) { return (value & (1 << bit)) >> bit; }

int bit_set(int value, int bit, int to) { return (value & (255 ^ (1 << bit))) + to * (1 << bit); }

std::int16_t to_int16(double value) {
  if (!(value == value)) return 0;  // not a number
  if (value >= 32767.0) return std::numeric_limits<std::int16_t>::max();
  if (value <= -32768.0) return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(round_half_even(value));
}

}  // namespace bv
