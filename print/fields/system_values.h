#pragma once
// The values the system puts into date, time and counter fields.
#include <optional>

#include "common/form_model.h"
#include "host/clock.h"

namespace bv::print {

// "MM/DD/YY" and "HH:MM" (24-hour clock), two digits each.
Bytes date_text(const host::LocalTime& time);
Bytes time_text(const host::LocalTime& time);

// The value of a system field: today's date for kind 3 sub-kind 3, the time
// for 4/3, text 3 of the definition (the counter's current value) for 8/2;
// nothing for any other field.
std::optional<Bytes> system_value(const Field& field, const host::LocalTime& now);

}  // namespace bv::print
