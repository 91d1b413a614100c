#pragma once
#include "common/settings.h"
#include "config/dialog_parts.h"
#include "config/reported_save.h"
#include "host/drives.h"

namespace bv::config {

// Menu choice 2: the foreground and background of each screen role, typed as
// numbers over the colour chart (with form.col of the settings folder behind
// it); the colours become the run's colours and FORM.VID is saved
// whenever the dialog is left, also when nothing was changed. The prompts
// keep the status-line colours the dialog opened with.
void colour_editor(ScreenColours& colours, const SaveColours& save, const DialogParts& parts,
                   const host::Drives& drives, const SettingsFolder& settings_folder = {});

}  // namespace bv::config
