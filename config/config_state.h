#pragma once
// The configuration program's state for the whole run: the two settings
// files as loaded and edited, the current driver description, and the menu
// screen as it was first drawn.
#include "common/bytes.h"
#include "common/settings.h"
#include "config/bios_routines.h"
#include "host/machine.h"

namespace bv::config {

struct ConfigState {
  explicit ConfigState(host::Machine& machine) : m(machine) {}
  host::Machine& m;
  Settings settings;
  ScreenColours colours;
  Bytes driver_description;  // of the configured driver; empty when it is missing
  ScreenBuffer menu_screen{};
};

}  // namespace bv::config
