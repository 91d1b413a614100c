#pragma once
// The status line of a job's rows, "Printing line ###/###  (Form ####)", at a
// column of the message line. Within a job only the row number changes: the
// message line holds the latest row back until the screen can be seen, so a
// row costs no screen work while nobody looks.
#include "print/fixed_strings.h"
#include "print/screen/message_line.h"

namespace bv::print {

class RowStatus {
 public:
  RowStatus(MessageLine& messages, int column, int rows, int form_number)
      : messages_(messages), column_(column), rows_(rows), form_number_(form_number) {}
  // The line for the grid row numbered row.
  void show(int row) { messages_.show_progress({column_, &fixed::kRowStatusPicture, {row, rows_, form_number_}, 3}); }

 private:
  MessageLine& messages_;
  int column_;
  long rows_;
  long form_number_;
};

}  // namespace bv::print
