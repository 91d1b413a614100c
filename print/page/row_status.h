#pragma once
// The status line of a job's rows, "Printing line ###/###  (Form ####)", at a
// column of the message line. Within a job only the row number changes, so
// once the line is on the screen, and nothing else has written the message
// line since, only the row's digits are written again (and the cursor left
// where the whole line would leave it): the same screen for a fraction of the
// work, for every row of every form.
#include <optional>

#include "print/screen/message_line.h"

namespace bv::print {

class RowStatus {
 public:
  RowStatus(MessageLine& messages, int column, int rows, int form_number)
      : messages_(messages), column_(column), rows_(rows), form_number_(form_number) {}
  // The line for the grid row numbered row.
  void show(int row);

 private:
  MessageLine& messages_;
  int column_;
  int rows_;
  int form_number_;
  Bytes line_;                            // the line as last written whole
  std::optional<std::uint64_t> written_;  // the message line's revision after this line's last write
};

}  // namespace bv::print
