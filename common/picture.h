#pragma once
// Formatted screen output with picture strings: a run of "#" is a number
// field of that many positions (right-aligned; a number too wide is printed
// whole after a "%"); a text field runs from one backslash to the next, both
// included, and takes a text padded with blanks or cut to that width; every
// other character is copied. Output stops at the first field that has no
// value left.
#include <variant>
#include <vector>

#include "common/bytes.h"

namespace bv {

using PictureValue = std::variant<long, Bytes>;

Bytes format_picture(const Bytes& picture, const std::vector<PictureValue>& values);

// A number field of a picture: right-aligned in width positions, or whole
// after a "%" when it is wider.
Bytes number_field(long number, std::size_t width);

}  // namespace bv
