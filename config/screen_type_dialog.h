#pragma once
#include "common/settings.h"
#include "config/dialog_parts.h"
#include "config/reported_save.h"

namespace bv::config {

// Menu choice 1: sets all twelve colours to the preset of a screen type and
// saves FORM.VID. The restored menu keeps its old colours; the dialogs that
// follow draw in the new ones.
void screen_type_dialog(ScreenColours& colours, const SaveColours& save, const DialogParts& parts);

}  // namespace bv::config
