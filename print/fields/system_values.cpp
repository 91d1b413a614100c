/*
 * Builds the texts for date, time and counter fields from a clock reading or the field's own
 * definition; an empty optional tells the caller to keep the value it has.
 */
#include "print/fields/system_values.h"

namespace bv::print {

namespace {

Bytes two_digits(int number) {
  number %= 100;
  // The remainder keeps the sign, so -1 becomes 99; 2024 gives 24.
  if (number < 0) number += 100;
  return Bytes{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

}  // namespace

Bytes date_text(const host::LocalTime& time) {
  return two_digits(time.month) + "/" + two_digits(time.day) + "/" + two_digits(time.year);
}

Bytes time_text(const host::LocalTime& time) { return two_digits(time.hour) + ":" + two_digits(time.minute); }

std::optional<Bytes> system_value(const Field& field, const host::LocalTime& now) {
  if (field.is_date()) return date_text(now);
  if (field.is_time()) return time_text(now);
  if (field.is_counter()) return field.text3;
  return std::nullopt;
}

}  // namespace bv::print
