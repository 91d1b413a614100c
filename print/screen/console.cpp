/*
 * Waits for a key with a nonzero character byte and returns it, a to z as capitals.
 */
#include "print/screen/console.h"

namespace bv::print {

std::uint8_t read_key(const Console& console) {
  for (;;) {
    const host::Key key = console.wait_key();
    if (key.ch == 0) continue;
    return key.ch >= 'a' && key.ch <= 'z' ? static_cast<std::uint8_t>(key.ch - 32) : key.ch;
  }
}

}  // namespace bv::print
