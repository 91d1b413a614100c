#pragma once
// The few byte strings the print engine sends or looks for on its own,
// beside whatever the printer driver supplies.
#include <cstdint>

#include "common/bytes.h"

namespace bv::print::fixed {

inline const Bytes kCr = "\r";
inline const Bytes kLf = "\n";
inline const Bytes kCrLf = "\r\n";
inline const Bytes kBackspace = "\x08";
inline const Bytes kTab = "\t";
// 00h and a blank: the output routine drops a string that is exactly 00h, so
// a driver sequence trimmed to 00h sends nothing on its own.
inline const Bytes kZeroBlank = Bytes("\0 ", 2);
inline const Bytes kEscBang = "\x1b!";  // Epson master select (dot-matrix kind 7)
inline const Bytes kEscL = "\x1bL";     // Epson double-density bit image
inline const Bytes kEscF = "\x1b" "F";  // Epson emphasised off
// Where a window line may be broken, ending in 00h.
inline const Bytes kWordBreaks = Bytes(" *+/-=:;\0", 9);

// The codes a text window's text uses for its own layout: a first byte 08h
// makes it a file-inclusion window, 10h right-aligns it, 1Dh justifies it
// (laser printers); 19h anywhere ends a line.
inline constexpr std::uint8_t kWindowInclusion = 0x08;
inline constexpr std::uint8_t kWindowRightAlign = 0x10;
inline constexpr std::uint8_t kWindowLineBreak = 0x19;
inline constexpr std::uint8_t kWindowJustify = 0x1D;

}  // namespace bv::print::fixed
