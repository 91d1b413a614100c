#pragma once
// Which data fields and text windows can start on which grid row: what the
// field and window passes would otherwise look up by visiting all 200 fields
// and 201 windows on every row of every form. It depends only on the form's
// definitions, so it is made once per run.
#include <map>
#include <vector>

#include "common/form_model.h"

namespace bv::print {

struct PassIndex {
  // For each row that has any, the fields and windows in ascending order.
  std::map<int, std::vector<int>> fields_by_row;
  std::map<int, std::vector<int>> windows_by_row;
  // The laser path's, which places them strip by strip: the fields that are
  // printed and the windows of types 1 to 7 (file inclusion and the other
  // laser-only windows among them), in ascending order.
  std::vector<int> laser_fields;
  std::vector<int> laser_windows;

  const std::vector<int>& fields_on(int row) const { return on(fields_by_row, row); }
  const std::vector<int>& windows_on(int row) const { return on(windows_by_row, row); }

 private:
  static const std::vector<int>& on(const std::map<int, std::vector<int>>& by_row, int row) {
    static const std::vector<int> kNone;
    const auto found = by_row.find(row);
    return found == by_row.end() ? kNone : found->second;
  }
};

// By row: fields with a kind and a width; windows of types 1 to 7 whose text
// begins with a printable byte (the others are printed by the laser path
// only).
PassIndex index_passes(const FormModel& form);

}  // namespace bv::print
