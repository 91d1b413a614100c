#pragma once
// What the menu's run flow lends every dialog besides the values it edits
// and the save it calls: the screen it draws on, the machine's console for
// its keys (the wait first shows and logs the screen and, once standard input
// has ended, is answered with Esc) and its announcements, and the speaker for
// its beeps.
#include "config/screen_parts.h"
#include "host/console.h"
#include "host/speaker.h"

namespace bv::config {

struct DialogParts {
  DialogScreen screen;
  host::Console console;
  host::Speaker& speaker;
};

}  // namespace bv::config
