#pragma once
// The real keyboard: keys read from a file descriptor (a terminal in raw mode,
// a pipe or a file), decoded by KeyDecoder.
#include <memory>

#include "host/keyboard.h"

namespace host {

std::unique_ptr<Keyboard> make_fd_keyboard(int fd);

}  // namespace host
