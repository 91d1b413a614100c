/*
 * Plays fixed tone sequences on the given speaker; two ticks last about 110 ms.
 */
#include "common/beep.h"

namespace bv {

void beep_pattern(host::Speaker& speaker) {
  speaker.play(
      {{400, 2 * kTickMs}, {800, 0.5 * kTickMs}, {400, 2 * kTickMs}, {800, 0.5 * kTickMs}, {400, 2 * kTickMs}});
}

void short_beep(host::Speaker& speaker) { speaker.play({{800, 0.25 * kTickMs}}); }

}  // namespace bv
