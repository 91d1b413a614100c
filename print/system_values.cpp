/*
 * Formats clock readings as fixed-width texts and picks, by a field's kind and sub-kind, which one
 * it gets.
 */
#include "print/system_values.h"

namespace bv::print {

namespace {

Bytes two_digits(int n) {
  n %= 100;
  // A negative remainder wraps into 0 to 99: -5 becomes 95, while 2024 gives 24.
  if (n < 0) n += 100;
  return Bytes{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

Bytes date_text(const host::LocalTime& t) { return two_digits(t.month) + "/" + two_digits(t.day) + "/" + two_digits(t.year); }

Bytes time_text(const host::LocalTime& t) { return two_digits(t.hour) + ":" + two_digits(t.minute); }

std::optional<Bytes> system_value(const Field& field, const host::LocalTime& now) {
  if (field.kind() == 3 && field.sub_kind() == 3) return date_text(now);
  if (field.kind() == 4 && field.sub_kind() == 3) return time_text(now);
  if (field.kind() == 8 && field.sub_kind() == 2) return field.text[3];
  // No value at all, distinct from an empty text.
  return std::nullopt;
}

}  // namespace bv::print
