#pragma once
// The emulated text screen on the user's terminal (ncursesw). Only cells that
// changed since the last presentation are repainted.
#include <memory>
#include <optional>

#include "host/display.h"

namespace host {

// The terminal presenter when standard output is a terminal, else null.
std::unique_ptr<Display> make_terminal_display();

// Rows of the terminal on standard output, or nullopt when it is no terminal.
std::optional<int> terminal_rows();

}  // namespace host
