#pragma once
// Saving FORM.CFG and FORM.VID after an accepted change. The file is replaced
// whole or not at all; a save that fails is reported on the prompt line with
// the reason, the beep pattern and a wait for a key, and the values in memory
// stay as the user set them.
#include <functional>

#include "common/bytes.h"
#include "common/settings.h"
#include "config/dialog_parts.h"

namespace bv::config {

// The saves a dialog is handed by the menu's run flow: each writes the values
// it is given and reports a failure itself; true when the file was written.
using SaveSettings = std::function<bool(const Settings& settings)>;
using SaveColours = std::function<bool(const ScreenColours& colours)>;

// Runs write, which replaces file whole or throws the host's RuntimeError.
// True when it wrote the file; a failure is reported on the prompt line in
// colours (the run's colours as they are when the save fails), announced on
// the parts' console, with the beep pattern and a wait for a key, and gives
// false.
bool save_reported(const Bytes& file, const std::function<void()>& write, const DialogParts& parts,
                   const ScreenColours& colours);

// The prompt-line text for a failed save of file with a run-time error code.
Bytes failed_save_text(const Bytes& file, int code);

}  // namespace bv::config
