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
    for (int number = 1; number <= kFieldCount; ++number) {
      const Field& field = form.field(number);
      if (field.enabled()) rows = std::max(rows, field.row + field.lines - 1);
    }
    // The page has the grid's rows: a field reaching below row 102 is printed
    // up to the grid's last row.
    return std::min(rows, kGridRows);
  }
  for (int row = kGridRows; row >= 1; --row)
    if (!all_blank(form.row(row))) return row;
  return 0;
}

int strips_needed(int last_column, int width) {
  // Single precision as the carriage arithmetic always had it: with a width
  // above 100, a last column of width + 1 stays below 2 and needs one strip.
  const float strips = static_cast<float>(last_column) / static_cast<float>(width) + 0.99F;
  return static_cast<int>(std::floor(strips));
}

void update_strip_count(const FormModel& form, int row, int width, Strip& strip) {
  // The last column that is not a blank, scanning down from column 170 but
  // not below the print width.
  const char* cells = form.row(row).data();
  int last_column = kGridColumns;
  while (last_column > width && cells[last_column - 1] == ' ') --last_column;
  strip.count = std::max(strip.count, strips_needed(last_column, width));
}

Strip strip_for(int number, int count, int width) {
  Strip strip;
  strip.number = number;
  strip.count = count;
  strip.first_column = (number - 1) * width + 1;
  strip.width = strip.first_column + width > kGridColumns ? kGridColumns + 1 - strip.first_column : width;
  return strip;
}

Bytes strip_part(const Bytes& row, const Strip& strip) { return mid(row, strip.first_column, strip.last_column()); }

}  // namespace bv::print
