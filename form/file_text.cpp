/*
 * Keeps the parts of a file that its regular notation cannot express. For record files,
 * file_end_text writes the odd end, FileEnd::take collects it from the statements, and
 * FileEnd::apply puts it on the rebuilt records, so apply has to come after the last take. For
 * text files, verbatim_text writes the lines behind a bar and verbatim_file joins them again,
 * using content_line to recognise them.
 */
#include "form/file_text.h"

#include "common/form_files.h"
#include "form/readable_bytes.h"

namespace bv::form {

// With records_length 300, a file of 290 bytes gives a length line, one of 303 lists its last
// three bytes, and one of 300 gives no text.
std::string file_end_text(const Bytes& file, std::size_t records_length) {
  if (file.size() < records_length)
    return "file length = " + std::to_string(file.size()) + "  (the last record is short)\n";
  std::string text;
  if (file.size() > records_length)
    for (const std::string& line : byte_list_lines(file.substr(records_length)))
      text += "after the records = " + line + "\n";
  return text;
}

bool FileEnd::take(const Statement& statement) {
  if (statement.key == "file length") {
    if (statement.values.size() != 1) statement.fail("file length: expected one number");
    // Only the general number limit applies here, as the size of the records is not known until
    // apply.
    length = static_cast<std::size_t>(number(statement, statement.values[0], 0, kLargestNumber, "file length"));
    return true;
  }
  if (statement.key == "after the records") {
    after += byte_list(statement);
    return true;
  }
  return false;
}

Bytes FileEnd::apply(Bytes records, std::size_t record_size, int line) const {
  // Counted before the end is changed, to compare with what the finished file would read as. With
  // three records of 100 bytes, a length of 260 still rounds to 3 and passes, but 240 rounds to 2
  // and is refused; so are 60 bytes after the records, which round to 4.
  const std::size_t count = records.size() / record_size;
  if (length) {
    if (!after.empty()) throw SourceError{line, "a file with a short last record has nothing after its records"};
    if (*length > records.size())
      throw SourceError{line, "file length " + std::to_string(*length) + " is longer than the records"};
    records.resize(*length);
  }
  records += after;
  // The programs count records by the length, to the nearest whole number.
  if (rounded_record_count(records.size(), record_size) != count)
    throw SourceError{line, "a file of " + std::to_string(records.size()) + " bytes would read as " +
                                std::to_string(rounded_record_count(records.size(), record_size)) + " records, not " +
                                std::to_string(count)};
  return records;
}

namespace {

std::string verbatim_line(const Bytes& bytes) {
  std::string text = readable(bytes, Place::String);
  // A last blank is written {32}, so that no editor takes it away.
  if (!text.empty() && text.back() == ' ') {
    text.pop_back();
    text += "{32}";
  }
  return "| " + text;
}

}  // namespace

std::string verbatim_text(const Bytes& file) {
  // CR LF is chosen if it occurs anywhere, and also when there is no LF at all. A lone LF in a CR
  // LF file then stays inside its line: "a", LF, "b", CR LF, "c" makes two lines, the second
  // without an end.
  const bool crlf = file.find("\r\n") != Bytes::npos || file.find('\n') == Bytes::npos;
  const Bytes end = crlf ? "\r\n" : "\n";
  std::string text = std::string("as written = ") + (crlf ? "CR LF" : "LF") + "  (the lines of the file)\n";
  std::size_t start = 0;
  // A file that finishes with a line end leaves the loop here, so no empty line is added after it.
  while (start < file.size()) {
    std::size_t at = file.find(end, start);
    if (at == Bytes::npos) {
      text += verbatim_line(file.substr(start)) + "\n";
      text += "last line ended = no\n";
      break;
    }
    text += verbatim_line(file.substr(start, at - start)) + "\n";
    start = at + end.size();
  }
  return text;
}

bool is_verbatim_start(const Statement& statement) { return statement.key == "as written"; }

Bytes verbatim_file(const Statement& start, const std::vector<SourceLine>& lines) {
  std::string ends;
  for (const Token& t : start.values) ends += (ends.empty() ? "" : " ") + t.text;
  if (ends != "CR LF" && ends != "LF") start.fail("as written: the line end is CR LF or LF");
  const Bytes end = ends == "LF" ? "\n" : "\r\n";
  Bytes file;
  bool last_ended = true;
  for (const SourceLine& l : lines) {
    if (is_empty_line(l.text)) continue;
    if (std::optional<ContentLine> c = content_line(l); c && !c->number) {
      if (!last_ended) throw SourceError{l.number, "no line may follow \"last line ended = no\""};
      std::string text = c->text;
      // Only the one blank that verbatim_line puts after the bar is removed; further blanks belong
      // to the line. A bare "|" therefore still means an empty line, even if an editor has dropped
      // its blank.
      if (!text.empty() && text[0] == ' ') text.erase(0, 1);
      try {
        file += bytes_of(text) + end;
      } catch (SourceError& e) {
        // The error from bytes_of is given this line's number, and the same exception travels on.
        e.line = l.number;
        throw;
      }
      continue;
    }
    const Statement s = statement(l);
    if (s.key != "last line ended" || s.values.size() != 1 || s.values[0].text != "no")
      s.fail("a file kept as written holds \"| LINE\" lines and at the end \"last line ended = no\"");
    // Without this check the subtraction below would run under zero.
    if (file.empty()) s.fail("last line ended = no: there is no line");
    // The content lines were added with their line end, so the last one's is taken off again.
    file.resize(file.size() - end.size());
    last_ended = false;
  }
  return file;
}

std::optional<ContentLine> content_line(const SourceLine& line) {
  const std::string& t = line.text;
  std::size_t i = t.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  ContentLine c;
  if (t[i] >= '0' && t[i] <= '9') {
    const std::size_t digits_end = t.find_first_not_of("0123456789", i);
    const std::size_t bar = digits_end == std::string::npos ? std::string::npos : t.find_first_not_of(' ', digits_end);
    // At most nine digits are accepted, which keeps std::stol within the range of a long. Digits
    // without a bar after them make no content line.
    if (bar == std::string::npos || t[bar] != '|' || digits_end - i > 9) return std::nullopt;
    c.number = std::stol(t.substr(i, digits_end - i));
    i = bar;
  }
  if (t[i] != '|') return std::nullopt;
  // Blanks after the bar are kept: "  12 | ab" gives the number 12 and the text " ab".
  c.text = t.substr(i + 1);
  return c;
}

}  // namespace bv::form
