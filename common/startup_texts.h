#pragma once
// Texts the print program and the preview both show while they start: the
// line while the tables are built and the driver is read, and the endings
// for a driver that is missing or of an undefined table type.
#include "common/bytes.h"

namespace bv {

inline const Bytes kInitializingText = "Initializing...";
inline constexpr int kInitializingColumn = 35;  // of the bottom row

// "[305] File NAME Not Found - cannot continue ", shown on the bottom row
// before the program ends.
inline Bytes driver_missing_line(const Bytes& name) { return "[305] File " + name + " Not Found - cannot continue "; }

// Shown when the driver's national table type is undefined.
inline constexpr const char* kIllegalTableTypeText = "Illegal translation table type.";

// "File (NAME) Not Found": a form file the run needs is not there.
inline Bytes file_not_found(const Bytes& name) { return "File (" + name + ") Not Found"; }

}  // namespace bv
