/*
 * Steps a counter text by one, working leftwards from its last character until a digit or letter
 * absorbs the carry; the length never changes.
 */
#include "print/fields/counter_text.h"

#include "common/machine_routines.h"

namespace bv::print {

Bytes advance_counter_text(const Bytes& text) {
  Bytes next = text;
  upper_case(next);
  bool carry = true;
  // 1Z9 becomes 2A0: 9 and Z wrap, then 1 stops the carry.
  for (long position = static_cast<long>(next.size()); position >= 1 && carry; --position) {
    const std::uint8_t character = at(next, position);
    if ((character >= '0' && character <= '8') || (character >= 'A' && character <= 'Y')) {
      set_at(next, position, static_cast<std::uint8_t>(character + 1));
      carry = false;
    } else if (character == '9') {
      set_at(next, position, '0');
    } else if (character == 'Z') {
      set_at(next, position, 'A');
    }
  }
  return next;
}

}  // namespace bv::print
