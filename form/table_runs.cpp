/*
 * Reads the entry lines of a table section in strict number order and joins their records into one
 * byte string. build_table keeps the next expected number; entry_count checks a line's key against
 * it and tells a single entry from a run of empty ones, so a gap, a repeat or a wrong order is an
 * error. Statements that FileEnd takes are not counted as entries, and it gets the joined records
 * last.
 */
#include "form/table_runs.h"

#include "form/file_text.h"

namespace bv::form {

namespace {

// A statement "ONE N = ..." (0 returned) or "MANY N to M = empty" (the number
// of empty entries returned), N being the next entry's number.
int entry_count(const Statement& statement, int next, const std::string& one, const std::string& many) {
  const std::string single = one + " " + std::to_string(next);
  if (statement.key == single) return 0;
  const std::string run = many + " " + std::to_string(next) + " to ";
  if (statement.key.rfind(run, 0) == 0) {
    if (statement.values.size() != 1 || statement.values[0].text != "empty")
      statement.fail("expected \"" + run + "N = empty\"");
    Token last{Token::Kind::Word, statement.key.substr(run.size()), {}};
    // For "windows 3 to 200" with next at 3 this gives 200 - 3 + 1 = 198. The lower limit keeps it
    // at 1 or more, so 0 can mean a single entry.
    return static_cast<int>(number(statement, last, next, next + kLongestRecordRun - 1, "the last empty entry")) -
           next + 1;
  }
  statement.fail("expected \"" + single + " = ...\" or \"" + run + "N = empty\" here, found \"" + statement.key + "\"");
}

}  // namespace

Bytes build_table(const std::vector<SourceLine>& lines, int first, const std::string& one, const std::string& many,
                  const Bytes& empty_record, const std::function<Bytes(const Statement&)>& entry) {
  Bytes records;
  FileEnd end;
  int last_line = 0, next = first;
  for (const SourceLine& line : lines) {
    if (is_empty_line(line.text)) continue;
    last_line = line.number;
    const Statement s = statement(line);
    if (end.take(s)) continue;
    const int count = entry_count(s, next, one, many);
    if (count == 0) {
      records += entry(s);
      ++next;
    } else {
      for (int k = 0; k < count; ++k) records += empty_record;
      next += count;
    }
  }
  return end.apply(records, empty_record.size(), last_line);
}

}  // namespace bv::form
