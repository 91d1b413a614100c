/*
 * Turns the bytes of a form file into one text line per grid row, and such lines back into bytes.
 * Both directions rest on the record width: show_grid derives it from the file size, while
 * build_grid starts from the wide default or a statement and ends by checking that the finished
 * size reads back with the same width. Trailing blanks are dropped both ways, and runs of three or
 * more blank rows travel as one statement.
 */
#include "form/grid_text.h"

#include <algorithm>

#include "common/form_files.h"
#include "form/file_text.h"
#include "form/readable_bytes.h"

namespace bv::form {

namespace {

constexpr std::size_t kRowNumberWidth = 4;  // "   1 |": the cells start in column 7

// A row number of more than four digits gets no padding, since the unsigned subtraction would
// wrap; its cells then start further right than the ruler shows.
std::string row_line(long row, const std::string& text) {
  std::string number = std::to_string(row);
  return std::string(kRowNumberWidth > number.size() ? kRowNumberWidth - number.size() : 0, ' ') + number + " |" + text;
}

// Two comment lines numbering the columns, tens above units.
std::string ruler(std::size_t columns) {
  // The lead is six characters wide, like the number and " |" in row_line, so the digits for
  // column c stand above cell c. Column 20 reads 2 over 0 and column 100 reads 0 over 0, as the
  // hundreds are dropped.
  std::string tens = "#" + std::string(kRowNumberWidth + 1, ' '), units = tens;
  for (std::size_t c = 1; c <= columns; ++c) {
    tens += c % 10 == 0 ? static_cast<char>('0' + (c / 10) % 10) : ' ';
    units += static_cast<char>('0' + c % 10);
  }
  while (!tens.empty() && tens.back() == ' ') tens.pop_back();
  return tens + "\n" + units + "\n";
}

}  // namespace

std::string show_grid(const Bytes& file) {
  const FormGeometry g = form_geometry(file.size());
  const std::uintmax_t records = rounded_record_count(file.size(), g.record_width);
  std::vector<Bytes> rows;
  std::size_t widest = 0;
  for (std::uintmax_t r = 1; r <= records; ++r) {
    rows.push_back(without_trailing_blanks(fit(record_at(file, r, g.record_width), g.record_width)));
    widest = std::max(widest, rows.back().size());
  }
  std::string t =
      "record width = " + std::to_string(g.record_width) + "  (bytes per row: 170, or 79 for at most 100 rows)\n";
  if (!rows.empty()) t += ruler(std::max<std::size_t>(widest, 10));
  for (std::size_t i = 0; i < rows.size();) {
    const long r = static_cast<long>(i) + 1;
    if (r == kGridRows + 1) t += "# Rows after row 102 are not read.\n";
    std::size_t blank_run = 0;
    // A run stops before row 103 so that the note above can stand there, but one starting at row
    // 103 may go on. Blank rows 101 to 105 give two single lines, the note, and "rows 103 to 105 =
    // blank".
    while (i + blank_run < rows.size() && rows[i + blank_run].empty() &&
           static_cast<long>(blank_run) < kLongestRecordRun &&
           (static_cast<long>(i + blank_run) + 1 != kGridRows + 1 || blank_run == 0))
      ++blank_run;
    if (blank_run >= 3) {
      t += "rows " + std::to_string(r) + " to " + std::to_string(r + static_cast<long>(blank_run) - 1) + " = blank\n";
      i += blank_run;
      continue;
    }
    t += row_line(r, readable(rows[i], Place::GridRow)) + "\n";
    ++i;
  }
  return t + file_end_text(file, records * g.record_width);
}

Bytes build_grid(const std::vector<SourceLine>& lines) {
  std::size_t width = kWideRecord;
  bool width_given = false;
  std::vector<Bytes> rows;
  FileEnd end;
  int last_line = 0;
  for (const SourceLine& line : lines) {
    if (is_empty_line(line.text)) continue;
    last_line = line.number;
    if (std::optional<ContentLine> c = content_line(line)) {
      const long r = static_cast<long>(rows.size()) + 1;
      if (c->number && *c->number != r)
        throw SourceError{line.number,
                          "row " + std::to_string(*c->number) + " stands where row " + std::to_string(r) + " belongs"};
      Bytes row;
      try {
        row = without_trailing_blanks(bytes_of(c->text));
      } catch (SourceError& e) {
        e.line = line.number;
        throw;
      }
      if (row.size() > width)
        throw SourceError{line.number, "row " + std::to_string(r) + " has " + std::to_string(row.size()) +
                                           " cells; a row of this form holds " + std::to_string(width)};
      rows.push_back(row);
      continue;
    }
    const Statement s = statement(line);
    if (s.key == "record width") {
      // Each row is checked against the width in force when it is read, so a later change would
      // leave earlier rows checked against the wrong one.
      if (!rows.empty() || width_given) s.fail("record width comes once, before the rows");
      if (s.values.size() != 1) s.fail("record width: expected 170 or 79");
      width = static_cast<std::size_t>(number(s, s.values[0], 79, 170, "record width"));
      if (width != kWideRecord && width != kNarrowRecord) s.fail("record width: expected 170 or 79");
      width_given = true;
    } else if (s.key.rfind("rows ", 0) == 0) {
      const std::string expected_from = "rows " + std::to_string(rows.size() + 1) + " to ";
      if (s.key.rfind(expected_from, 0) != 0 || s.values.size() != 1 || s.values[0].text != "blank")
        s.fail("expected \"" + expected_from + "N = blank\"");
      // With four rows so far, "rows 5 to 9 = blank" leaves "9" here. It may not be below 5, and
      // the resize to 9 then adds five empty rows.
      const std::string to = s.key.substr(expected_from.size());
      Token t{Token::Kind::Word, to, {}};
      const long first = static_cast<long>(rows.size()) + 1;
      const long last = number(s, t, first, first + kLongestRecordRun - 1, "the last blank row");
      rows.resize(static_cast<std::size_t>(last));
    } else if (!end.take(s)) {
      s.fail("a grid holds \"record width\", rows \"N |cells\" and \"rows N to M = blank\"; found \"" + s.key + "\"");
    }
  }
  const Bytes file = end.apply(form_file_bytes(rows, width), width, last_line);
  // A reader knows the width by the file size alone, so a size that points to the other width is
  // refused instead of coming back with its rows cut differently.
  if (form_geometry(file.size()).record_width != width)
    throw SourceError{last_line, "a form file of " + std::to_string(file.size()) + " bytes reads as rows of " +
                                     std::to_string(form_geometry(file.size()).record_width) +
                                     " bytes: rows of 79 bytes are for forms of at most 100 rows"};
  return file;
}

}  // namespace bv::form
