#pragma once
// What the menu's run flow lends every dialog besides the values it edits
// and the save it calls: the screen it draws on, the keyboard, and the
// speaker for its beeps.
#include "config/keys.h"
#include "config/screen_parts.h"
#include "host/speaker.h"

namespace bv::config {

struct DialogParts {
  DialogScreen screen;
  Keys keys;
  host::Speaker& speaker;
};

}  // namespace bv::config
