#pragma once
// The monitor: what shows the emulated text screen to the user. The terminal
// presenter (host/terminal_display.h) is the one there is; a run without a
// terminal has none.
#include "host/text_screen.h"

namespace host {

class Display {
 public:
  virtual ~Display() = default;
  virtual void present(const TextScreen& screen) = 0;
  // Puts the terminal back as it was before the program started.
  virtual void restore() = 0;
};

}  // namespace host
