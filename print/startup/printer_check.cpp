#include "print/startup/printer_check.h"

#include "common/machine_routines.h"
#include "common/settings.h"
#include "host/key.h"

namespace bv::print {

void check_printer(const Bytes& device, MessageLine& messages) {
  if (device.empty() || device.find(kParallelPort) == Bytes::npos) return;
  const char last = device.back();
  const int port = (last >= '0' && last <= '9') ? last - '0' : 0;
  if (port <= 0) return;
  host::Machine& m = messages.machine();
  while (!printer_is_ready(m, port)) {
    messages.show_notice(fixed::Message::PrinterNotReady, fixed::kPrinterNotReadyCheck);
    if (read_key(m, "") == host::key::kEsc) break;
  }
}

}  // namespace bv::print
