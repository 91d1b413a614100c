#pragma once
// The ESC/P escape sequences: each is read with exactly the parameter and
// data bytes its grammar gives it, so an unknown or unsupported command is
// passed over without losing the thread (and counted in the skip log).
#include <cstddef>
#include <string_view>

#include "render/escp_state.h"

namespace bv::render {

// `at` is the position of the byte after ESC; returns the position after
// the whole command.
std::size_t apply_escp_command(EscpState& state, std::string_view stream, std::size_t at);

}  // namespace bv::render
