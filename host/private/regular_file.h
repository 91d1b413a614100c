#pragma once
// The files the programs read and update are regular files. A named pipe, a
// device, a socket or a folder under a form's or a setting's name is a file
// that cannot be read (run-time error 75), found without ever opening it in a
// way that waits: a pipe would wait for a writer for good, and a device such
// as /dev/zero never ends.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>

#include "host/file_state.h"

namespace host::detail {

// Opens path (open(2) flags; O_CREAT makes a missing file) without waiting and
// only when it is a regular file; throws the run-time error otherwise. The
// descriptor returned blocks as usual.
int open_regular_file(const std::filesystem::path& path, int flags, mode_t mode = 0666);

// The length of a regular file; throws like open_regular_file.
std::uintmax_t regular_file_length(const std::filesystem::path& path);

// What opening path for reading would find; a folder counts as missing, as
// it did for DOS.
FileState file_state_of(const std::filesystem::path& path);

}  // namespace host::detail
