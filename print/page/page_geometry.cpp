#include "print/page/page_geometry.h"

#include <algorithm>
#include <cmath>

#include "common/settings.h"

namespace bv::print {

namespace {

bool all_blank(const Bytes& row) { return row.find_first_not_of(' ') == Bytes::npos; }

}  // namespace

int print_width(int carriage_width) { return carriage_width >= 1 ? carriage_width : kDefaultCarriageWidth; }

int rows_to_print(const FormModel& form) {
  if (form.fields_only) {
    int rows = 0;
    for (int j = 1; j <= kFieldCount; ++j) {
      const Field& f = form.field(j);
      if (f.enabled()) rows = std::max(rows, f.row + f.lines - 1);
    }
    // The page has the grid's rows: a field reaching below row 102 is printed
    // up to the grid's last row.
    return std::min(rows, kGridRows);
  }
  for (int r = kGridRows; r >= 1; --r)
    if (!all_blank(form.row(r))) return r;
  return 0;
}

int strips_needed(int x, int w) {
  // Single precision as the carriage arithmetic always had it: with w above
  // 100, x = w + 1 stays below 2 and needs one strip.
  const float strips = static_cast<float>(x) / static_cast<float>(w) + 0.99F;
  return static_cast<int>(std::floor(strips));
}

void update_strip_count(const FormModel& form, int r, int w, Strip& strip) {
  // The last column that is not a blank, scanning down from column 170 but
  // not below w.
  const char* cells = form.row(r).data();
  int x = kGridColumns;
  while (x > w && cells[x - 1] == ' ') --x;
  strip.count = std::max(strip.count, strips_needed(x, w));
}

Strip strip_for(int k, int n, int w) {
  Strip strip;
  strip.number = k;
  strip.count = n;
  strip.first_column = (k - 1) * w + 1;
  strip.width = strip.first_column + w > kGridColumns ? kGridColumns + 1 - strip.first_column : w;
  return strip;
}

Bytes strip_part(const Bytes& row, const Strip& strip) { return mid(row, strip.first_column, strip.last_column()); }

}  // namespace bv::print
