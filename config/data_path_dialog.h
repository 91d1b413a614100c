#pragma once
#include "common/settings.h"
#include "config/dialog_parts.h"
#include "config/reported_save.h"
#include "host/drives.h"

namespace bv::config {

// Menu choice 3: the data path, edited on the prompt line. An emptied field
// becomes ".", a bare drive gets a backslash after its colon, and a path that
// is no directory on the drives is refused with a message; an accepted path
// saves FORM.CFG.
void data_path_dialog(Settings& settings, const ScreenColours& colours, const SaveSettings& save,
                      const DialogParts& parts, host::Drives& drives);

}  // namespace bv::config
