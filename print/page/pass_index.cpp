#include "print/page/pass_index.h"

#include "common/form_codes.h"

namespace bv::print {

PassIndex index_passes(const FormModel& form) {
  PassIndex index;
  for (int j = 1; j <= kFieldCount; ++j) {
    const Field& f = form.field(j);
    if (f.enabled() && f.width >= 1) index.fields_by_row[f.row].push_back(j);
  }
  for (int k = 0; k < kWindowCount; ++k) {
    const Window& w = form.window(k);
    if (!is_window_type(w.type) || w.text.empty() || at(w.text, 1) < window_code::kFirstText) continue;
    index.windows_by_row[w.row].push_back(k);
  }
  return index;
}

}  // namespace bv::print
