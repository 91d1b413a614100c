#pragma once
// What a print job keeps between rows, strips, copies and forms on the
// character and dot-matrix paths: where each data field and text window goes
// on (0 = not printing, else the position in its value or text where the
// next line starts; a field or window not finished on a strip's last row goes
// on at the first row of the next strip or form), the kind-7 toggle, and the
// composed pieces of rows, which stay the same from form to form.
#include <vector>

#include "common/form_model.h"
#include "common/numbered_table.h"
#include "print/io/output_channel.h"
#include "print/page/row_cache.h"
#include "print/passes/kind7_toggle.h"

namespace bv::print {

// The numbers of the entries that may be printing: every entry started and
// not yet seen finished, in ascending order.
class Started {
 public:
  void add(int number);
  // Calls print for each entry whose progress is above 0, in ascending
  // order, and forgets those that have finished.
  template <class Progress, class Print>
  void for_each_printing(const Progress& progress, Print&& print) {
    std::size_t kept = 0;
    for (const int number : numbers_) {
      if (progress.at(number) <= 0) continue;
      print(number);
      if (progress.at(number) > 0) numbers_[kept++] = number;
    }
    numbers_.resize(kept);
  }

 private:
  std::vector<int> numbers_;
};

struct JobProgress {
  OneBased<long, kFieldCount> field;            // fields 1..200
  NumberedTable<long, kWindowCount, 0> window;  // windows 0..200
  Started started_fields;
  Started started_windows;
  Kind7Toggle kind7;
  RowCache rows;
  Bytes field_line;             // the room a field's line is made in, kept for the next
  MergedStrings field_strings;  // and the strings it is sent in
};

}  // namespace bv::print
