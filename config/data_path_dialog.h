#pragma once
#include "config/config_state.h"

namespace bv::config {

// Menu choice 3: the data path, edited on the prompt line. An emptied field
// becomes ".", a bare drive gets a backslash after its colon, and a path that
// is no directory is refused with a message; an accepted path saves FORM.CFG.
void data_path_dialog(ConfigState& c);

}  // namespace bv::config
