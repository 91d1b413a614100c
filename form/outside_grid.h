#pragma once
// The fields and windows of a form set that lie outside its grid. bvform
// builds them as written and says so, since the programs do not print them
// where the form shows them.
#include <string>
#include <vector>

#include "form/form_set_text.h"

namespace bv::form {

// One line for each field whose cells and each window whose anchor lie
// outside the grid: 102 rows of 170 columns, or the rows and the record
// width of the form file when the set has one (all 102 rows when its form
// settings ask for the fields alone, which print on any row). Fields and
// windows past the tables (after field 200, window 200) are not read and not
// looked at.
std::vector<std::string> outside_grid(const FormSetFiles& files);

}  // namespace bv::form
