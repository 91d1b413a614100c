#pragma once
// Entries of a record table, one line each, runs of empty entries as one
// line: "windows 3 to 200 = empty".
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "common/form_files.h"
#include "form/file_text.h"
#include "form/source.h"

namespace bv::form {

// The entries of a table file, one line each from `line`, numbered from
// `first`; runs of two and more empty entries as one line; a comment where
// the entries past the table's `table_size` begin; then the file's end.
template <class Entry>
std::string show_table(const Bytes& file, std::size_t record_size, Entry (*decode)(const Bytes&), int first,
                       int table_size, const std::string& one, const std::string& many,
                       const std::type_identity_t<std::function<bool(const Entry&)>>& empty,
                       const std::type_identity_t<std::function<std::string(int, const Entry&)>>& line) {
  const std::uintmax_t records = rounded_record_count(file.size(), record_size);
  std::vector<Entry> entries;
  for (std::uintmax_t r = 1; r <= records; ++r) entries.push_back(decode(record_at(file, r, record_size)));
  std::string text;
  for (std::size_t i = 0; i < entries.size();) {
    const int n = static_cast<int>(i) + first;
    if (n - first == table_size) text += "# Entries after " + one + " " + std::to_string(n - 1) + " are not read.\n";
    std::size_t run = 0;
    while (i + run < entries.size() && empty(entries[i + run]) && static_cast<long>(run) < kLongestRecordRun &&
           (static_cast<int>(i + run) != table_size || run == 0))
      ++run;
    if (run >= 2) {
      text += many + " " + std::to_string(n) + " to " + std::to_string(n + static_cast<int>(run) - 1) + " = empty\n";
      i += run;
    } else {
      text += line(n, entries[i]);
      ++i;
    }
  }
  return text + file_end_text(file, static_cast<std::size_t>(records) * record_size);
}

// The records of a table section, numbered from `first`: "ONE N = ..." lines
// made into a record by `entry`, "MANY N to M = empty" runs of empty records,
// and the file's end (file_text.h).
Bytes build_table(const std::vector<SourceLine>& lines, int first, const std::string& one, const std::string& many,
                  const Bytes& empty_record, const std::function<Bytes(const Statement&)>& entry);

}  // namespace bv::form
