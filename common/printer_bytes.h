#pragma once
// The control bytes of the printer stream that the programs send or name
// themselves, beside the sequences a driver supplies. ESC here is the byte
// that starts a printer command; the Esc key is host::key::kEsc.
#include "common/bytes.h"

namespace bv::printer_bytes {

inline constexpr char kNul = 0x00;
inline constexpr char kBackspace = 0x08;  // overstrikes the character before it
inline constexpr char kTab = 0x09;
inline constexpr char kLf = 0x0A;
inline constexpr char kFf = 0x0C;
inline constexpr char kCr = 0x0D;
inline constexpr char kEsc = 0x1B;

// Every printed row ends with CR LF; a piece of a row ends with CR alone.
inline const Bytes kCrLf{kCr, kLf};
inline const Bytes kCrAlone{kCr};

}  // namespace bv::printer_bytes
