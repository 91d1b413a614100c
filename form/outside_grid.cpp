/*
 * Finds fields and windows that lie outside the grid and describes each in one line. The grid size
 * is worked out first from the form file and the settings, then the field and window records are
 * decoded and compared with it. Files absent from the set are skipped, and nothing is changed, so
 * the result can serve as warnings.
 */
#include "form/outside_grid.h"

#include <algorithm>

#include "common/form_files.h"
#include "common/list_format.h"

namespace bv::form {

namespace {

struct GridExtent {
  int rows = kGridRows;
  int columns = kGridColumns;
};

// Item 2 of the form settings: not 0 prints the fields without the grid.
bool fields_alone(const FormSetFiles& files) {
  // Without settings, or with fewer than two items in them, the grid counts as printed.
  if (!files.settings) return false;
  const std::vector<Bytes> items = parse_list_items(*files.settings);
  return items.size() >= 2 && number_from_item(items[1]) != 0;
}

GridExtent grid_extent(const FormSetFiles& files) {
  GridExtent g;
  if (!files.form) return g;
  const FormGeometry geometry = form_geometry(files.form->size());
  g.columns = static_cast<int>(geometry.record_width);
  // With the fields alone, the form's row count sets no limit and the full table height stays; the
  // column limit still comes from the form file.
  if (!fields_alone(files)) g.rows = geometry.rows;
  return g;
}

std::string span(const char* one, const char* many, int first, int count) {
  if (count == 1) return std::string(one) + " " + std::to_string(first);
  // Both ends are included, hence the - 1: first 5 and count 3 give "rows 5 to 7".
  return std::string(many) + " " + std::to_string(first) + " to " + std::to_string(first + count - 1);
}

std::string grid_text(const GridExtent& extent) {
  return "the grid's " + std::to_string(extent.rows) + (extent.rows == 1 ? " row" : " rows") + " of " +
         std::to_string(extent.columns) + " columns";
}

}  // namespace

std::vector<std::string> outside_grid(const FormSetFiles& files) {
  const GridExtent g = grid_extent(files);
  std::vector<std::string> lines;
  if (files.fields) {
    const std::uintmax_t records = rounded_record_count(files.fields->size(), kFieldRecordSize);
    // The smaller value is taken in the wide type, before the cast, so a huge file cannot overflow
    // the int.
    const int last = static_cast<int>(std::min<std::uintmax_t>(records, kFieldCount));
    for (int i = 1; i <= last; ++i) {
      const Field f = decode_field_record(record_at(*files.fields, static_cast<std::uintmax_t>(i), kFieldRecordSize));
      if (f.kind == 0 || f.lines == 0 || f.width == 0) continue;  // no field, or one that is off
      // The last cell counts, not the one after it: a field at row 100 with 4 lines ends at row
      // 103 and does not fit in 102 rows, while 3 lines end at 102 and fit.
      if (f.row >= 1 && f.column >= 1 && f.row + f.lines - 1 <= g.rows && f.column + f.width - 1 <= g.columns) continue;
      lines.push_back("field " + std::to_string(i) + " (" + span("row", "rows", f.row, f.lines) + ", " +
                      span("column", "columns", f.column, f.width) + ") does not fit in " + grid_text(g));
    }
  }
  if (files.windows) {
    const std::uintmax_t records = rounded_record_count(files.windows->size(), kWindowRecordSize);
    const int entries = static_cast<int>(std::min<std::uintmax_t>(records, kWindowCount));
    // Windows are numbered from 0 but records from 1, hence the + 1 in the call. Fields use the
    // same number for both.
    for (int e = 0; e < entries; ++e) {
      const Window w =
          decode_window_record(record_at(*files.windows, static_cast<std::uintmax_t>(e) + 1, kWindowRecordSize));
      if (w.type == 0) continue;  // an empty entry
      // Just the anchor is tested; the size of the window's text plays no part.
      if (w.row >= 1 && w.row <= g.rows && w.column >= 1 && w.column <= g.columns) continue;
      lines.push_back("window " + std::to_string(e) + " (row " + std::to_string(w.row) + ", column " +
                      std::to_string(w.column) + ") is anchored outside " + grid_text(g));
    }
  }
  return lines;
}

}  // namespace bv::form
