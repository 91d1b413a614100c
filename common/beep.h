#pragma once
// The beep pattern of the print and configuration programs: 400 Hz and 800 Hz
// tones timed in clock ticks of 1/18.2 s.
#include "host/speaker.h"

namespace bv {

inline constexpr double kTickMs = 1000.0 / 18.2;

void beep_pattern(host::Speaker& speaker);
void short_beep(host::Speaker& speaker);  // the console bell

}  // namespace bv
