#pragma once
// The output target over a file descriptor: a device path a port is mapped
// to, or a disk file.
#include <cstddef>
#include <memory>
#include <string>

#include "host/devices.h"
#include "host/runtime_error.h"

namespace host::detail {

// Writes what fd takes, waiting at most stall_timeout_ms for it to take a
// first byte. Returns the count, or -1 with errno (ETIMEDOUT for a stall).
long write_within(int fd, const char* data, std::size_t size, int stall_timeout_ms);

// Takes ownership of fd (opened non-blocking). A printer port looks at the
// printer's status after an I/O error to tell paper out. The subject is the
// host path, for the causes of its failures.
std::unique_ptr<OutputTarget> make_fd_target(int fd, std::string name, std::string subject, Target kind, bool printer,
                                             int stall_timeout_ms);

}  // namespace host::detail
