#pragma once
// Entries of a record table, one line each, runs of empty entries as one
// line: "windows 3 to 200 = empty".
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "form/source.h"

namespace bv::form {

// Calls line(number, entry) for each entry worth a line of its own, numbering
// from `first`; writes the runs of two and more empty entries itself. A
// comment marks where the entries past the table's `table_size` begin.
template <class Entry>
void show_runs(const std::vector<Entry>& entries, int first, int table_size, const std::string& one,
               const std::string& many, const std::type_identity_t<std::function<bool(const Entry&)>>& empty,
               const std::type_identity_t<std::function<void(int, const Entry&)>>& line, std::string& text) {
  for (std::size_t i = 0; i < entries.size();) {
    const int n = static_cast<int>(i) + first;
    if (n - first == table_size) text += "# Entries after " + one + " " + std::to_string(n - 1) + " are not read.\n";
    std::size_t run = 0;
    while (i + run < entries.size() && empty(entries[i + run]) && (static_cast<int>(i + run) != table_size || run == 0))
      ++run;
    if (run >= 2) {
      text += many + " " + std::to_string(n) + " to " + std::to_string(n + static_cast<int>(run) - 1) + " = empty\n";
      i += run;
    } else {
      line(n, entries[i]);
      ++i;
    }
  }
}

// The records of a table section, numbered from `first`: "ONE N = ..." lines
// made into a record by `entry`, "MANY N to M = empty" runs of empty records,
// and the file's end (file_text.h).
Bytes build_table(const std::vector<SourceLine>& lines, int first, const std::string& one, const std::string& many,
                  const Bytes& empty_record, const std::function<Bytes(const Statement&)>& entry);

}  // namespace bv::form
