#pragma once
// The devices' test double: captures every byte per device or file name and
// fails on request.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "host/devices.h"

namespace host {

class MemoryDevices : public Devices {
 public:
  struct Port {
    std::string bytes;                    // everything accepted so far
    std::deque<int> write_failures;       // codes thrown by the next writes, one each
    std::size_t accept_limit = SIZE_MAX;  // bytes one write accepts
    int opens = 0;
    int closes = 0;
    // A close that waits like a slow printer command: the wait begins, and
    // it is asked this many times whether to give up.
    int command_end_polls = 0;
    bool wait_given_up = false;
  };
  std::unique_ptr<OutputTarget> open_output(const std::string& dos_name, const Drives& drives) override;
  // A command's bytes are kept under "|" + the command, a program's under its
  // words joined by blanks.
  std::unique_ptr<OutputTarget> open_command(const std::string& command, const std::string& name) override;
  std::unique_ptr<OutputTarget> open_program(const std::vector<std::string>& argv, const std::string& name) override;
  std::optional<std::string> port_mapping(const std::string& port) const override;
  std::uint8_t printer_status(int port) override;
  PortCounts port_counts() const override { return ports; }

  Port& port(const std::string& name) { return ports_by_name[name]; }
  std::map<std::string, Port> ports_by_name;              // keyed by the upper-case device or file name
  std::map<int, std::deque<std::uint8_t>> status_script;  // statuses returned in turn, then ready
  std::deque<int> open_failures;                          // codes thrown by the next opens
  PortCounts ports;
  std::map<std::string, std::string> mappings;  // what port_mapping says, by port
};

}  // namespace host
