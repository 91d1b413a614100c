/*
 * Sorts a form's fields and windows into lists by starting row and into the laser lists, visiting
 * numbers upward so that each list ascends.
 */
#include "print/page/pass_index.h"

#include "common/form_codes.h"

namespace bv::print {

PassIndex index_passes(const FormModel& form) {
  PassIndex index;
  for (int number = 1; number <= kFieldCount; ++number) {
    const Field& field = form.field(number);
    if (field.enabled() && field.width >= 1) index.add_field(field.row, number);
    if (field.enabled() && field.printed()) index.laser_fields.push_back(number);
  }
  for (int number = 0; number < kWindowCount; ++number) {
    const Window& window = form.window(number);
    if (is_window_type(window.type)) index.laser_windows.push_back(number);
    // The empty test must precede the look at byte 1.
    if (!is_window_type(window.type) || window.text.empty() || at(window.text, 1) < window_code::kFirstText) continue;
    index.add_window(window.row, number);
  }
  return index;
}

}  // namespace bv::print
