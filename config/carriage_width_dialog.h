#pragma once
#include "common/settings.h"
#include "config/dialog_parts.h"
#include "config/reported_save.h"

namespace bv::config {

// Menu choice 6: the carriage width, 79, 80, 132 or 170 columns; saves FORM.CFG.
void carriage_width_dialog(Settings& settings, const ScreenColours& colours, const SaveSettings& save,
                           const DialogParts& parts);

}  // namespace bv::config
