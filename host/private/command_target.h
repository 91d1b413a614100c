#pragma once
// The output target of a port mapped to "|command".
#include <memory>
#include <string>

#include "host/devices.h"

namespace host::detail {

struct CommandTimes {
  int stall_timeout_ms = 5000;  // for each write
  int end_timeout_ms = 60000;   // for the command to finish once its input has ended
};
// /bin/sh -c command with the bytes on its standard input; its exit status
// is checked at close, where the wait takes part in `wait`.
std::unique_ptr<OutputTarget> make_command_target(const std::string& command, std::string port, CommandTimes times,
                                                  std::shared_ptr<const CommandWait> wait);

}  // namespace host::detail
