#pragma once
// Presentation of the emulated text screen on the user's terminal. Only cells
// that changed since the last presentation are repainted.
#include <memory>
#include <optional>

#include "host/text_screen.h"

namespace host {

class Display {
 public:
  virtual ~Display() = default;
  virtual void present(const TextScreen& screen) = 0;
  // Puts the terminal back as it was before the program started.
  virtual void restore() = 0;
};

// The terminal presenter when standard output is a terminal, else null.
std::unique_ptr<Display> make_terminal_display();

// Restores the terminal from a signal handler or after a crash; safe to call
// when no terminal display exists.
void restore_terminal_now();

// Rows of the terminal on standard output, or nullopt when it is no terminal.
std::optional<int> terminal_rows();

// SIGINT, SIGTERM, SIGHUP, SIGQUIT and the crash signals first restore the
// terminal and end the running printer commands, then take their usual course.
void install_terminal_restore_handlers();

}  // namespace host
