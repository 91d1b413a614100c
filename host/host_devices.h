#pragma once
// The real devices: the ports as the environment maps them (device paths,
// files and printer commands), NUL, and disk files on the drives.
#include <memory>

#include "host/device_names.h"
#include "host/devices.h"

namespace host {

std::unique_ptr<Devices> make_host_devices(DeviceOptions options);

}  // namespace host
