#pragma once
#include <filesystem>

namespace host::detail {

// Throws the run-time error for a failed open or stat: a missing folder is
// "path not found" (76), where Linux says ENOENT for both.
[[noreturn]] void throw_open_error(int err, const std::filesystem::path& path);

// Throws 75 (path/file access error) for a folder, which DOS never opens as a
// file; fd is closed when it throws.
void refuse_directory(int fd, const std::filesystem::path& path);

}  // namespace host::detail
