#pragma once
// Saving FORM.CFG and FORM.VID after an accepted change. The file is replaced
// whole or not at all; a save that fails is reported on the prompt line with
// the reason, the beep pattern and a wait for a key, and the values in memory
// stay as the user set them.
#include "common/bytes.h"
#include "config/config_state.h"

namespace bv::config {

// True when the file was written.
bool save_settings_reported(ConfigState& c);
bool save_colours_reported(ConfigState& c);

// The prompt-line text for a failed save of file with a run-time error code.
Bytes failed_save_text(const Bytes& file, int code);

}  // namespace bv::config
