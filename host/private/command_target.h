#pragma once
// The output target of a port mapped to "|command".
#include <memory>
#include <string>
#include <vector>

#include "host/devices.h"

namespace host::detail {

struct CommandTimes {
  int stall_timeout_ms = 5000;  // for each write
  int end_timeout_ms = 60000;   // for the command to finish once its input has ended
};
// /bin/sh -c command with the bytes on its standard input; its exit status
// is checked at close, where the wait takes part in `wait`. What it writes on
// standard error is kept and passed on to this program's standard error
// when it ends well; when it fails, its last line is part of the failure's
// cause.
std::unique_ptr<OutputTarget> make_command_target(const std::string& command, std::string port, CommandTimes times,
                                                  std::shared_ptr<const CommandWait> wait);

// The program argv[0] (looked up on PATH) with these arguments, started
// without a shell; its standard output is kept with its standard error, and
// neither is passed on.
std::unique_ptr<OutputTarget> make_program_target(const std::vector<std::string>& argv, std::string name,
                                                  CommandTimes times, std::shared_ptr<const CommandWait> wait);

}  // namespace host::detail
