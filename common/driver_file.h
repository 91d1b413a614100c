#pragma once
// Reading the printer driver file at start-up, shared by the print program
// and the preview: record 1 (whether the file is there is the file-exists
// test, exists() of machine_routines.h). What they show when it fails is in
// startup_texts.h.
#include "common/bytes.h"
#include "common/driver.h"
#include "common/settings.h"
#include "host/drives.h"

namespace bv {

// Record 1 of the driver file: its first 2048 bytes, a shorter file padded
// with 00h. The read runs through the guard; when the guard gives up on it,
// the record counts as all 00h (printer kind 0 prints nothing). The default
// guard carries on silently, as the preview does.
Driver read_driver_file(const host::Drives& drives, const Bytes& name, const FileGuard& guard = skip_failures);

}  // namespace bv
