#pragma once
// The preview's own classes of code page 437 characters: how the line-art
// pass draws the box lines. The glyphs are shown beside them; what the other
// passes look for is the system's vocabulary in common/.
#include "common/bytes.h"

namespace bv::preview::fixed {

// Character classes of the line-art pass. Double lines are drawn with the
// same single lines as their single-line counterparts.
// "│║"
inline const Bytes kVerticalOnly = "\xB3\xBA";
// "─═"
inline const Bytes kHorizontalOnly = "\xC4\xCD";
// "┴┬─┼╩╦═╬╧╨╤╥╫╪"
inline const Bytes kHorizontalThrough = "\xC1\xC2\xC4\xC5\xCA\xCB\xCD\xCE\xCF\xD0\xD1\xD2\xD7\xD8";
// "┤╡╢╖╕╣╗╝╜╛┐┘"
inline const Bytes kHorizontalLeftHalf = "\xB4\xB5\xB6\xB7\xB8\xB9\xBB\xBC\xBD\xBE\xBF\xD9";
// "└├╞╟╚╔╠╙╘╒╓┌"
inline const Bytes kHorizontalRightHalf = "\xC0\xC3\xC6\xC7\xC8\xC9\xCC\xD3\xD4\xD5\xD6\xDA";
// "│┤╡╢╣║├┼╞╟╠╬╫╪"
inline const Bytes kVerticalThrough = "\xB3\xB4\xB5\xB6\xB9\xBA\xC3\xC5\xC6\xC7\xCC\xCE\xD7\xD8";
// "╝╜╛└┴╚╩╧╨╙╘┘"
inline const Bytes kVerticalUpperHalf = "\xBC\xBD\xBE\xC0\xC1\xC8\xCA\xCF\xD0\xD3\xD4\xD9";
// "╖╕╗┐┬╔╦╤╥╒╓┌"
inline const Bytes kVerticalLowerHalf = "\xB7\xB8\xBB\xBF\xC2\xC9\xCB\xD1\xD2\xD5\xD6\xDA";

}  // namespace bv::preview::fixed
