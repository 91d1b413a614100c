#pragma once
#include "config/config_state.h"

namespace bv::config {

// Menu choice 5: the printer drivers of the current directory in a window of
// 19 rows; Up and Down move the highlight and scroll, Enter stores the
// highlighted file name as the printer driver and saves FORM.CFG, Esc changes
// nothing. With no driver listed, no key stores anything.
void choose_driver(ConfigState& c);

}  // namespace bv::config
