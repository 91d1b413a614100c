#pragma once
// The names DOS gave its devices, and the environment's map from the ports to
// what stands behind them on this host (BV_LPTn, BV_COMn, BV_PORTS and the
// time-outs BV_DEVICE_TIMEOUT_MS and BV_COMMAND_TIMEOUT_MS).
#include <map>
#include <optional>
#include <string>

#include "host/devices.h"

namespace host {

// Device names: "LPT1", "lpt2:", "PRN", "COM3", "NUL"; empty for a disk file.
std::optional<std::string> device_name(const std::string& dos_name);

struct DeviceOptions {
  std::map<std::string, std::string> mapping;  // "LPT1" -> "/dev/usb/lp0", "|lp", a file
  PortCounts ports;
  int stall_timeout_ms = 5000;  // a target that takes no byte this long is a device fault
  // A printer command that has not finished its job this long after its
  // input ended is stopped and reported (BV_COMMAND_TIMEOUT_MS).
  int command_end_timeout_ms = 60000;
};
DeviceOptions device_options_from_environment();

}  // namespace host
