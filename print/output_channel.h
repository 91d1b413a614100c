#pragma once
// The single way out to the printer.
#include "print/run_state.h"

namespace bv::print {

// Polls for Esc (which clears the print-allowed flag), drops empty strings and
// the single byte 00h, opens the channel at the first byte and appends.
void send(PrintRun& run, const Bytes& bytes);
// Sends what is buffered (under the error trap).
void flush_channel(PrintRun& run);
// Flushes and closes the channel; the next send opens it again.
void close_channel(PrintRun& run);

}  // namespace bv::print
