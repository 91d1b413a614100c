#pragma once
// The colour screen's background: form.col, rows of 79 characters with no
// line ends, drawn from row 1 as characters only (the attributes on the screen
// stay). A missing file draws nothing; a last row that is short is drawn as far
// as it goes; rows past the 24th are not drawn, so row 25 (the prompt line)
// and everything below the screen stay untouched.
#include "common/settings.h"
#include "host/drives.h"
#include "host/text_screen.h"

namespace bv::config {

// The file is looked for in the settings folder (the current directory of
// drives when none was named).
void draw_colour_screen_background(host::TextScreen& screen, const host::Drives& drives,
                                   const SettingsFolder& settings_folder, bool no_snow);

}  // namespace bv::config
