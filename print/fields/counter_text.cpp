#include "print/fields/counter_text.h"

#include "common/machine_routines.h"

namespace bv::print {

Bytes advance_counter_text(const Bytes& text) {
  Bytes t = text;
  upper_case(t);
  bool carry = true;
  for (long i = static_cast<long>(t.size()); i >= 1 && carry; --i) {
    const std::uint8_t c = at(t, i);
    if ((c >= '0' && c <= '8') || (c >= 'A' && c <= 'Y')) {
      set_at(t, i, static_cast<std::uint8_t>(c + 1));
      carry = false;
    } else if (c == '9') {
      set_at(t, i, '0');
    } else if (c == 'Z') {
      set_at(t, i, 'A');
    }
  }
  return t;
}

}  // namespace bv::print
