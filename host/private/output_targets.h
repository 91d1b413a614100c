#pragma once
// The host's output targets behind Devices::open_output.
#include <cstdint>
#include <memory>
#include <string>

#include "host/devices.h"
#include "host/runtime_error.h"

namespace host::detail {

// Writes what fd takes, waiting at most stall_timeout_ms for it to take a
// first byte. Returns the count, or -1 with errno (ETIMEDOUT for a stall).
long write_within(int fd, const char* data, std::size_t size, int stall_timeout_ms);

// Takes ownership of fd (opened non-blocking). A printer port looks at the
// printer's status after an I/O error to tell paper out.
std::unique_ptr<OutputTarget> make_fd_target(int fd, std::string name, Target kind, bool printer, int stall_timeout_ms);
struct CommandTimes {
  int stall_timeout_ms = 5000;  // for each write
  int end_timeout_ms = 60000;   // for the command to finish once its input has ended
};
// /bin/sh -c command with the bytes on its standard input; its exit status
// is checked at close, where the wait takes part in `wait`.
std::unique_ptr<OutputTarget> make_command_target(const std::string& command, std::string port, CommandTimes times,
                                                  std::shared_ptr<const CommandWait> wait);

// The BIOS status byte of an open printer device (ready for a target that
// keeps no printer status).
std::uint8_t printer_status_of_fd(int fd);
// A path below /dev names a device: it is never made as a file, so that a
// printer that is unplugged does not turn into a file in /dev.
bool is_device_path(const std::string& mapping);

// The BIOS status byte of a port mapped to this target.
std::uint8_t printer_status_of_mapping(const std::string& mapping);

}  // namespace host::detail
