#pragma once
// The printer drivers of the current directory, by file name and driver
// description (the first 50 bytes of the file, untrimmed).
#include <vector>

#include "common/bytes.h"
#include "host/drives.h"
#include "host/speaker.h"
#include "host/text_screen.h"

namespace bv::config {

inline constexpr int kMostDrivers = 99;

struct DriverEntry {
  Bytes file_name;    // as the directory search gives it, at most 12 bytes
  Bytes description;  // 50 bytes; empty when the file could not be read
};

// Record 1 (100 bytes) of the file, cut to the driver description (its first
// 50 bytes); a short file is padded with 00h. A file that cannot be read
// gives the empty text.
Bytes read_driver_description(const host::Drives& drives, const Bytes& file_name);

// Every file "*" + extension in the current directory, in the order of the
// directory search, at most 99. With none, "No " + extension + " files
// available." is written at the cursor with a line end and the beep pattern
// sounds.
std::vector<DriverEntry> scan_drivers(host::Drives& drives, host::TextScreen& screen, host::Speaker& speaker,
                                      const Bytes& extension);

}  // namespace bv::config
