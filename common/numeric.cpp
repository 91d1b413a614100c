#include "common/numeric.h"

#include <limits>

namespace bv {

std::string number_text(long n) {
  // STR$ puts a blank or a minus sign in front; the system drops that position.
  std::string s = std::to_string(n < 0 ? -n : n);
  return s;
}

int bit_test(int v, int n) { return (v & (1 << n)) >> n; }

int bit_set(int v, int n, int b) { return (v & (255 ^ (1 << n))) + b * (1 << n); }

std::int16_t to_int16(double x) {
  if (!(x == x)) return 0;  // not a number
  if (x >= 32767.0) return std::numeric_limits<std::int16_t>::max();
  if (x <= -32768.0) return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(round_half_even(x));
}

}  // namespace bv
