#pragma once
#include "config/config_state.h"

namespace bv::config {

// Menu choice 2: the foreground and background of each screen role, typed as
// numbers over the colour chart; FORM.VID is saved whenever the dialog is
// left, also when nothing was changed. The prompts keep the status-line
// colours the dialog opened with.
void colour_editor(ConfigState& c);

}  // namespace bv::config
