#pragma once
// Which data fields and text windows can start on which grid row: what the
// field and window passes would otherwise look up by visiting all 200 fields
// and 201 windows on every row of every form. It depends only on the form's
// definitions, so it is made once per run.
#include <map>
#include <vector>

#include "common/form_model.h"

namespace bv::print {

class PassIndex {
 public:
  void add_field(int row, int number) { add(fields_, row, number); }
  void add_window(int row, int number) { add(windows_, row, number); }

  // The fields and windows that start on a row, in ascending order.
  const std::vector<int>& fields_on(int row) const { return fields_.on(row); }
  const std::vector<int>& windows_on(int row) const { return windows_.on(row); }

  // The laser path's, which places them strip by strip: the fields that are
  // printed and the windows of types 1 to 7 (file inclusion and the other
  // laser-only windows among them), in ascending order.
  std::vector<int> laser_fields;
  std::vector<int> laser_windows;

 private:
  // The grid's rows are looked up in place; a row outside the grid (which a
  // form file can name) in the map.
  struct ByRow {
    std::vector<std::vector<int>> grid = std::vector<std::vector<int>>(kGridRows + 1);
    std::map<int, std::vector<int>> outside;
    const std::vector<int>& on(int row) const {
      static const std::vector<int> kNone;
      if (row >= 1 && row <= kGridRows) return grid[static_cast<std::size_t>(row)];
      const auto found = outside.find(row);
      return found == outside.end() ? kNone : found->second;
    }
  };
  static void add(ByRow& by_row, int row, int number) {
    if (row >= 1 && row <= kGridRows)
      by_row.grid[static_cast<std::size_t>(row)].push_back(number);
    else
      by_row.outside[row].push_back(number);
  }

  ByRow fields_;
  ByRow windows_;
};

// By row: fields with a kind and a width; windows of types 1 to 7 whose text
// begins with a printable byte (the others are printed by the laser path
// only).
PassIndex index_passes(const FormModel& form);

}  // namespace bv::print
