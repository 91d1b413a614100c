/*
 * Shows the row counter, replacing only the row digits while the message line's revision is still
 * the one noted after the last call, and otherwise the whole line.
 */
#include "print/page/row_status.h"

#include "common/picture.h"
#include "print/fixed_strings.h"

namespace bv::print {

namespace {

// Where the picture's row field starts, and its width.
const std::size_t kRowField = fixed::kRowStatusPicture.find('#');
const std::size_t kRowFieldWidth = fixed::kRowStatusPicture.find('/') - kRowField;

}  // namespace

void RowStatus::show(int row) {
  const Bytes digits = number_field(row, kRowFieldWidth);
  // A number that does not fit the field's width also takes the full path.
  if (written_ == messages_.revision() && digits.size() == kRowFieldWidth) {
    messages_.show_at(column_ + static_cast<int>(kRowField), digits);
    line_.replace(kRowField, kRowFieldWidth, digits);
    messages_.move_cursor(column_ + static_cast<int>(line_.size()));
  } else {
    line_ = format_picture(fixed::kRowStatusPicture,
                           {static_cast<long>(row), static_cast<long>(rows_), static_cast<long>(form_number_)});
    messages_.show_at(column_, line_);
  }
  // Read after the writes, so they are not taken for someone else's.
  written_ = messages_.revision();
}

}  // namespace bv::print
