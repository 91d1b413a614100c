#pragma once
// The host path of a file named the DOS way, for the record and text files
// the loaders open.
#include <filesystem>

#include "common/bytes.h"
#include "host/drives.h"

namespace bv {

// A name up to its first 00h byte. A name on a drive that is not mapped fails
// like a drive that is not ready (run-time error 71), which the print
// program's error trap offers to retry or cancel.
std::filesystem::path host_file_path(const host::Drives& drives, const Bytes& dos_name);

}  // namespace bv
