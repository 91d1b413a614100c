#pragma once
// The preview's fixed strings and codes, code page 437 bytes; the glyphs are
// shown beside them.
#include <cstdint>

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
// Bullets drawn as small ellipses, and the outline square.
inline constexpr std::uint8_t kBullet = 7;
inline constexpr std::uint8_t kBulletOutline = 9;
inline constexpr std::uint8_t kOutlineSquare = 254;
// A window anchor in front of one of these is drawn as a grey block.
inline const Bytes kShadingAfterAnchor = "\xB0\xB1\xB2";  // "░▒▓"

inline constexpr std::uint8_t kAnchor = 127;
inline constexpr std::uint8_t kBlank = 32;

// Text-pass markers with rules of their own: 15 raises the baseline by half a
// cell and uses font 1; 240 draws every character as a wide, double-high box.
inline constexpr std::uint8_t kRaisedMarker = 15;
inline constexpr std::uint8_t kWideMarker = 240;
inline constexpr int kDefaultFont = 4;

// Text windows: a file-inclusion window starts with 08h, a right-aligned one
// with 10h; 19h in the text ends the line.
inline constexpr std::uint8_t kFileInclusion = 0x08;
inline constexpr std::uint8_t kRightAligned = 0x10;
inline constexpr std::uint8_t kLineBreak = 0x19;
// Cells a window's text may flow over: " ░▒▓" and the anchor.
inline const Bytes kFreeCells = " \xB0\xB1\xB2\x7F";
// A window line is cut after one of these: " *+/-=:;" and 00h.
inline const Bytes kBreakSet = Bytes(" *+/-=:;") + '\0';

}  // namespace bv::preview::fixed
