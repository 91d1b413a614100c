#pragma once
// The ESC/P escape sequences: each is read with exactly the parameter and
// data bytes its grammar gives it, so an unknown or unsupported command is
// passed over without losing the thread (and counted in the skip log with
// its bytes).
#include "render/byte_source.h"
#include "render/escp_state.h"

namespace bv::render {

// Reads and carries out the command whose ESC was just read.
void apply_escp_command(EscpState& state, ByteSource& stream);
// The same for FS (1Ch), the 24-pin printers' second introducer.
void apply_fs_command(EscpState& state, ByteSource& stream);

}  // namespace bv::render
