#pragma once
// The three numeric functions of all three programs, and the rounding rules.
#include <cmath>
#include <cstdint>
#include <string>

namespace bv {

// The decimal text of n without its sign position: 7 and -7 both give "7".
std::string number_text(long n);
// Bit n of v as 0 or 1.
int bit_test(int v, int n);
// v with bit n set to b; bits 8 to 15 of v are cleared on the way.
int bit_set(int v, int n, int b);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline long round_half_even(double x) { return std::lrint(x); }
// Nearest 16-bit integer.
std::int16_t to_int16(double x);

}  // namespace bv
