#include "print/fields/system_values.h"

namespace bv::print {

namespace {

Bytes two_digits(int n) {
  n %= 100;
  if (n < 0) n += 100;
  return Bytes{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

Bytes date_text(const host::LocalTime& t) {
  return two_digits(t.month) + "/" + two_digits(t.day) + "/" + two_digits(t.year);
}

Bytes time_text(const host::LocalTime& t) { return two_digits(t.hour) + ":" + two_digits(t.minute); }

std::optional<Bytes> system_value(const Field& field, const host::LocalTime& now) {
  if (field.is_date()) return date_text(now);
  if (field.is_time()) return time_text(now);
  if (field.is_counter()) return field.text3;
  return std::nullopt;
}

}  // namespace bv::print
