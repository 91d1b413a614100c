/*
 * Shows three kinds of list files as statements and builds them back, keeping the bytes the same.
 * Each show function parses the file, writes the items again with format_list_line and compares
 * the result with the original; on a difference it falls back to verbatim_text for the whole file.
 * Each build function therefore first asks verbatim_section whether the source holds such a copy,
 * and otherwise reads its statements in strict order and formats the items.
 */
#include "form/list_text.h"

#include <array>

#include "common/list_format.h"
#include "form/file_text.h"
#include "form/names.h"
#include "form/readable_bytes.h"

namespace bv::form {

namespace {

std::vector<ListItem> texts(const std::vector<Bytes>& items) {
  std::vector<ListItem> list;
  for (const Bytes& item : items) list.push_back(ListItem::of_text(item));
  return list;
}

// No items give an empty file, without asking format_list_line for a line of nothing. show_values
// compares against this same result, so both directions agree on the empty case.
Bytes line_of_texts(const std::vector<Bytes>& items) {
  return items.empty() ? Bytes() : format_list_line(texts(items));
}

// The file's lines, each ended by CR LF; nothing when the file does not end
// with one.
std::optional<std::vector<Bytes>> crlf_lines(const Bytes& file) {
  // "A\r\nB\r\n" gives A and B, while "A\r\nB" gives nothing because B has no end. An empty file
  // gives an empty list, which is not the same as no list: show_data then returns empty text.
  std::vector<Bytes> lines;
  std::size_t start = 0;
  while (start < file.size()) {
    const std::size_t end = file.find("\r\n", start);
    if (end == Bytes::npos) return std::nullopt;
    lines.push_back(file.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The order is that of the items in the file, and the notes below go by the same index. The array
// size also serves as the required count of numbers.
const std::array<const char*, 5> kFormSettingNames = {"item 1", "fields only", "orientation", "copies", "item 5"};
const std::array<const char*, 5> kFormSettingNotes = {"read, not used", "not 0: the fields alone, without the grid",
                                                      "1 = landscape, else portrait", "replaces the copies of FORM.CFG",
                                                      "read, not used"};

struct Statements {
  // All lines are parsed before the caller sees the first one, so a malformed line is reported
  // ahead of an earlier statement that is merely out of place. The loops below name the member
  // list directly on the temporary, which keeps it alive for the whole loop; before C++23, a
  // function returning a reference to the list would not.
  std::vector<Statement> list;
  explicit Statements(const std::vector<SourceLine>& lines) {
    for (const SourceLine& l : lines)
      if (!is_empty_line(l.text)) list.push_back(statement(l));
  }
};

}  // namespace

std::optional<Bytes> verbatim_section(const std::vector<SourceLine>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Just the first line that is not empty decides. If it starts a verbatim copy, every line
    // after it goes along, empty ones included, since they may belong to the file.
    if (is_empty_line(lines[i].text)) continue;
    if (content_line(lines[i])) return std::nullopt;
    const Statement s = statement(lines[i]);
    if (!is_verbatim_start(s)) return std::nullopt;
    return verbatim_file(s, std::vector<SourceLine>(lines.begin() + static_cast<long>(i) + 1, lines.end()));
  }
  return std::nullopt;
}

std::string show_values(const Bytes& file, const FormModel& fields) {
  const std::vector<Bytes> items = parse_list_items(file);
  if (line_of_texts(items) != file) return verbatim_text(file);
  std::string t;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    t += "value " + std::to_string(n) + " = " + quoted(items[i]);
    // A file may hold more values than there are fields; the extra ones are shown without a note,
    // as no field goes with them.
    if (n <= kFieldCount) {
      const Field& f = fields.field(n);
      const std::string kind = field_kind_note(f);
      if (!f.enabled())
        t += "  (field " + std::to_string(n) + " is no field)";
      else if (!kind.empty())
        t += "  (field " + std::to_string(n) + ": " + kind + ")";
    }
    t += "\n";
  }
  return t;
}

Bytes build_values(const std::vector<SourceLine>& lines) {
  if (std::optional<Bytes> v = verbatim_section(lines)) return *v;
  std::vector<Bytes> items;
  for (const Statement& s : Statements(lines).list) {
    if (s.key != "value " + std::to_string(items.size() + 1))
      s.fail("expected \"value " + std::to_string(items.size() + 1) + " = TEXT\", found \"" + s.key + "\"");
    items.push_back(single_string(s, 65535));
  }
  return line_of_texts(items);
}

std::string show_data(const Bytes& file) {
  std::optional<std::vector<Bytes>> lines = crlf_lines(file);
  std::string t;
  if (lines)
    for (const Bytes& line : *lines) {
      const std::vector<Bytes> items = parse_list_items(line);
      // A line without items also forces the verbatim form, because build_data refuses a record
      // without texts. The records gathered so far are then thrown away: a file is never shown
      // half one way and half the other.
      if (items.empty() || format_list_line(texts(items)) != line + "\r\n") return verbatim_text(file);
      std::string record;
      for (const Bytes& item : items) record += (record.empty() ? "" : ", ") + quoted(item);
      t += "record = " + record + "\n";
    }
  else
    return verbatim_text(file);
  return t;
}

Bytes build_data(const std::vector<SourceLine>& lines) {
  if (std::optional<Bytes> v = verbatim_section(lines)) return *v;
  Bytes file;
  for (const Statement& s : Statements(lines).list) {
    if (s.key != "record") s.fail("expected \"record = TEXT, TEXT, ...\", found \"" + s.key + "\"");
    std::vector<Bytes> items;
    // True at the start and after a comma. "A", "B" ends with false and passes; "A", ends with
    // true and is refused below, as are two texts without a comma.
    bool expect_item = true;
    for (const Token& t : s.values) {
      if (expect_item && t.kind == Token::Kind::String) {
        items.push_back(t.bytes);
        expect_item = false;
      } else if (!expect_item && t.kind == Token::Kind::Comma) {
        expect_item = true;
      } else {
        s.fail("record: expected texts in double quotes separated by commas");
      }
    }
    if (items.empty() || expect_item) s.fail("record: expected texts in double quotes separated by commas");
    file += format_list_line(texts(items));
  }
  return file;
}

std::string show_form_settings(const Bytes& file) {
  const std::vector<Bytes> items = parse_list_items(file);
  std::vector<ListItem> numbers;
  for (const Bytes& item : items) numbers.push_back(ListItem::of_number(number_from_item(item)));
  // An item that is not written the way the list writer writes its number would be changed by a
  // rebuild, so it sends the file to the verbatim form. The count check also keeps the indexes
  // into the names and notes in range.
  if (items.size() != kFormSettingNames.size() || format_list_line(numbers) != file) return verbatim_text(file);
  std::string t;
  for (std::size_t i = 0; i < items.size(); ++i)
    t += std::string(kFormSettingNames[i]) + " = " + std::to_string(numbers[i].number) + "  (" + kFormSettingNotes[i] +
         ")\n";
  return t;
}

Bytes build_form_settings(const std::vector<SourceLine>& lines) {
  if (std::optional<Bytes> v = verbatim_section(lines)) return *v;
  std::vector<ListItem> numbers;
  for (const Statement& s : Statements(lines).list) {
    const std::size_t i = numbers.size();
    if (i >= kFormSettingNames.size() || s.key != kFormSettingNames[i])
      s.fail(i < kFormSettingNames.size() ? "expected \"" + std::string(kFormSettingNames[i]) + " = NUMBER\" here"
                                          : "the form settings are five numbers");
    if (s.values.size() != 1) s.fail(s.key + ": expected one number");
    numbers.push_back(ListItem::of_number(number(s, s.values[0], -32768, 32767, s.key)));
  }
  // The loop can just catch a wrong or surplus statement; missing ones show up here. The error
  // names the last source line, or 0 when the section has no lines.
  if (numbers.size() != kFormSettingNames.size())
    throw SourceError{lines.empty() ? 0 : lines.back().number,
                      "the form settings are five numbers: item 1, fields only, orientation, copies, item 5"};
  return format_list_line(numbers);
}

}  // namespace bv::form
