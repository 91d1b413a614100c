#pragma once
// The printer-ready check before anything is loaded.
#include "common/bytes.h"
#include "host/devices.h"
#include "print/screen/console.h"
#include "print/screen/message_line.h"

namespace bv::print {

// For an output device "LPTn": message 99 and a key for as long as port n
// reports not ready (the devices give the port's status, the console the
// key); Esc gives up waiting (the run goes on). Any other device is not
// tested.
void check_printer(const Bytes& device, host::Devices& devices, MessageLine& messages, const Console& console);

}  // namespace bv::print
