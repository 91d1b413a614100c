#pragma once
#include "common/bytes.h"
#include "common/settings.h"
#include "config/dialog_parts.h"
#include "config/reported_save.h"
#include "host/drives.h"

namespace bv::config {

// Menu choice 5: the printer drivers of the current directory in a window of
// 19 rows; Up and Down move the highlight and scroll, Enter stores the
// highlighted file name as the printer driver, its description as the
// current driver description, and saves FORM.CFG; Esc changes nothing. With
// no driver listed, no key stores anything.
void choose_driver(Settings& settings, Bytes& driver_description, const ScreenColours& colours,
                   const SaveSettings& save, const DialogParts& parts, host::Drives& drives);

}  // namespace bv::config
