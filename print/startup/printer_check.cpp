/*
 * Holds the run at a notice until the parallel port answers ready or Esc is pressed.
 */
#include "print/startup/printer_check.h"

#include "common/machine_routines.h"
#include "common/settings.h"
#include "host/key.h"

namespace bv::print {

void check_printer(const Bytes& device, host::Devices& devices, MessageLine& messages, const Console& console) {
  if (device.empty() || device.find(kParallelPort) == Bytes::npos) return;
  // The last character gives the port: "LPT2" gives 2, while a letter or "0" gives 0, which skips
  // the test.
  const char last = device.back();
  const int port = (last >= '0' && last <= '9') ? last - '0' : 0;
  if (port <= 0) return;
  while (!printer_is_ready(devices, port)) {
    messages.show_notice(fixed::Message::PrinterNotReady, fixed::kPrinterNotReadyCheck);
    if (read_key(console) == host::key::kEsc) break;
  }
}

}  // namespace bv::print
