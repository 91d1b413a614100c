#pragma once
#include "config/config_state.h"

namespace bv::config {

// Menu choice 6: the carriage width, 79, 80, 132 or 170 columns; saves FORM.CFG.
void carriage_width_dialog(ConfigState& c);

}  // namespace bv::config
