#pragma once
#include "common/settings.h"
#include "config/dialog_parts.h"
#include "config/reported_save.h"
#include "host/devices.h"

namespace bv::config {

// Menu choice 4: the output device, chosen from the ports the equipment
// query of devices reports or typed as a disk file name; saves FORM.CFG. The one-digit
// keys reach nine entries: with more ports the list shows the first ports
// that fit, and "Disk File" is always the last entry.
void output_device_dialog(Settings& settings, const ScreenColours& colours, const SaveSettings& save,
                          const DialogParts& parts, const host::Devices& devices);

// The ports the list shows for the port counts reported.
struct DeviceList {
  int parallel = 0;
  int serial = 0;
  int disk_file_entry() const { return parallel + serial + 1; }
};
DeviceList device_list(int parallel_ports, int serial_ports);

}  // namespace bv::config
