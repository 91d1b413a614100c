#pragma once
// The three numeric functions of all three programs, and the rounding rules.
#include <cmath>
#include <cstdint>
#include <string>

namespace bv {

// The decimal text of a number without its sign position: 7 and -7 both give "7".
std::string number_text(long number);
// The bit of the value as 0 or 1.
int bit_test(int value, int bit);
// The value with the bit set to 0 or 1; bits 8 to 15 of the value are
// cleared on the way.
int bit_set(int value, int bit, int to);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline long round_half_even(double value) { return std::lrint(value); }
// Nearest 16-bit integer.
std::int16_t to_int16(double value);

}  // namespace bv
