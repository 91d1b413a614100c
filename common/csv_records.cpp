/*
 * Parses comma-separated text from a source that offers get and a one-byte peek, and turns it into
 * values in code page 437. The encoding is detected first, which uses up the source, so parsing
 * needs a fresh one. BasicCsvReader then does all the parsing for two users: check_csv gives it a
 * callback and collects the problems, while BasicCsvRecords gives it none and hands out the items
 * of each row. Because both share the reader, the check sees the same rows and columns that the
 * records deliver.
 */
#include "common/csv_records.h"

#include <cstdio>

#include "common/form_codes.h"
#include "common/unicode_cp437.h"
#include "host/cp437.h"
#include "host/runtime_error.h"

namespace bv {

namespace {

// These are ints because get and peek return ints, with a negative value for the end of the input.
constexpr int kQuote = '"';
constexpr int kComma = ',';
constexpr int kCarriageReturn = '\r';
constexpr int kLineFeed = '\n';
constexpr unsigned char kReplacement = '?';
constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr int kByteOrderMarkLead = 0xEF;
constexpr char32_t kReplacementCharacter = 0xFFFD;
// The byte order mark of UTF-16 is these two bytes, in either order.
constexpr int kUtf16Marks[] = {0xFF, 0xFE};
// The lead bytes of U+0300 to U+037F in UTF-8: where a combining mark may follow a letter.
constexpr int kMarkLeads[] = {0xCC, 0xCD};

bool is_line_end(int c) { return c == kCarriageReturn || c == kLineFeed; }
// A double quote is not among the ends, so one in the middle of an unquoted value is plain data.
bool ends_unquoted(int c) { return c < 0 || c == kComma || is_line_end(c); }
bool is_continuation(int c) { return c >= 0 && (c & 0xC0) == 0x80; }
bool is_mark_lead(int c) { return c == kMarkLeads[0] || c == kMarkLeads[1]; }

// One UTF-8 character from the source, as host/cp437 decodes it: the bytes
// of a sequence that breaks off are taken with its first.
template <class Source>
std::optional<char32_t> read_utf8(Source& in, int& first) {
  // The caller must have peeked a byte first: the negative value at the end of the input would
  // pass the test below and come back as a character.
  first = in.get();
  if (first < 0x80) return static_cast<char32_t>(first);
  // A byte that does not continue the sequence is left in the source. For E2h 82h followed by A,
  // the two bytes are taken and found invalid, and A is read next as a character of its own.
  const std::size_t length = host::utf8_sequence_length(static_cast<unsigned char>(first));
  std::string sequence(1, static_cast<char>(first));
  while (sequence.size() < length && is_continuation(in.peek())) sequence += static_cast<char>(in.get());
  std::size_t position = 0;
  const std::optional<char32_t> code_point = host::next_code_point(sequence, position);
  // Bytes left over after decoding mean that the sequence as a whole was not one character.
  if (!code_point || position != sequence.size()) return std::nullopt;
  return code_point;
}

std::string hex_byte(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02Xh", value & 0xFFu);
  return text;
}

std::string count_of(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// These are the kinds check_csv only counts when unmappable characters are to be replaced. A NUL
// also becomes a question mark in the value, but it is not listed here and stays a problem.
bool is_replaceable(CsvProblem::Kind kind) {
  using Kind = CsvProblem::Kind;
  return kind == Kind::NotInCodePage || kind == Kind::ControlGlyph || kind == Kind::QuoteStandIn ||
         kind == Kind::NotUtf8;
}

std::string problem_reason(const CsvProblem& problem) {
  using Kind = CsvProblem::Kind;
  const std::string character = character_name(problem.character);
  switch (problem.kind) {
    case Kind::NotInCodePage: return character + " is not in code page 437";
    case Kind::ControlGlyph: {
      const std::optional<std::uint8_t> place = host::unicode_to_cp437(problem.character);
      return character + " does not print: its place in code page 437, " + hex_byte(place.value_or(0)) +
             ", is a control code";
    }
    case Kind::QuoteStandIn:
      return character + " does not print as itself: its place in code page 437, 247, stands for the double quote " +
             "in data values";
    case Kind::NotUtf8:
      return "the byte " + hex_byte(problem.character) +
             " is not UTF-8, which the byte order mark at the start of the file says it is";
    case Kind::NulByte:
      return "a NUL byte: the file is no text in UTF-8 or code page 437 (a UTF-16 file? save it as UTF-8)";
    case Kind::Utf16: return "the file is in UTF-16: save it as UTF-8";
    case Kind::UnclosedQuote: return "the double quote that opens this value is never closed";
    case Kind::AfterClosingQuote:
      return character + " after the closing double quote: a value in double quotes ends there (a double quote " +
             "inside one is written twice)";
    case Kind::TooLong:
      return "the value is longer than " + std::to_string(host::kLongestText) +
             " characters, the most an item of a data file holds";
    case Kind::ColumnCount:
      return count_of(problem.columns, "column", "columns") + ", but the form has " +
             count_of(static_cast<std::size_t>(problem.fields), "field", "fields") +
             ": a record is one column per field, in field order, the date, time and counter fields' too";
  }
  return {};
}

std::string describe(const CsvProblem& problem) {
  std::string place;
  if (problem.line > 0) place = "line " + std::to_string(problem.line);
  if (problem.line > 0 && problem.column > 0) place += ", column " + std::to_string(problem.column);
  return place.empty() ? problem_reason(problem) : place + ": " + problem_reason(problem);
}

template <class Source>
BasicCsvReader<Source>::BasicCsvReader(Source& source, CsvEncoding encoding, Report report)
    : in_(source), encoding_(encoding), report_(std::move(report)) {}

// A line already set by the caller is kept, as for an unclosed quote, which is reported at its
// opening line; otherwise the current line is filled in. While a row is being skipped, character
// and length problems are dropped, but faults in the structure are still reported.
template <class Source>
void BasicCsvReader<Source>::report(CsvProblem problem, const CsvValue& value) {
  if (!report_) return;
  if (quiet_ && (is_replaceable(problem.kind) || problem.kind == CsvProblem::Kind::TooLong)) return;
  if (problem.line == 0) problem.line = line_;
  problem.column = value.column;
  report_(problem);
}

// A carriage return with its line feed counts as one line. Since blank lines are no rows, a row
// made of one empty unquoted value is skipped as well.
template <class Source>
bool BasicCsvReader<Source>::skip_blank_lines() {
  while (is_line_end(in_.peek())) {
    if (in_.get() == kCarriageReturn && in_.peek() == kLineFeed) in_.get();
    ++line_;
  }
  return in_.peek() >= 0;
}

// The source can look only one byte ahead, so a character that starts with EFh has to be consumed
// to see whether it is the mark. If it is not, it is handed back to next_value, or it would be
// lost. The flag is cleared first, so this happens once per reader.
template <class Source>
std::optional<typename BasicCsvReader<Source>::Decoded> BasicCsvReader<Source>::read_byte_order_mark() {
  file_start_ = false;
  if (encoding_ != CsvEncoding::Utf8 || in_.peek() != kByteOrderMarkLead) return std::nullopt;
  const Decoded character = decode();
  if (character.valid && character.code_point == kByteOrderMark) return std::nullopt;
  return character;
}

template <class Source>
std::optional<CsvValue> BasicCsvReader<Source>::next_value() {
  // A UTF-16 file is not read as text: the check says why.
  if (encoding_ == CsvEncoding::Utf16) return std::nullopt;
  // A character read for the byte order mark that is none starts the first value.
  const std::optional<Decoded> first = file_start_ ? read_byte_order_mark() : std::nullopt;
  // Blank lines are skipped only at the start of a row. After a comma column_ is above 0, so "a,"
  // at the end of a line or file still yields a second, empty value.
  if (!first && column_ == 0 && !skip_blank_lines()) return std::nullopt;
  // Quoted values may contain line ends and move line_ on, so the line where the row starts is
  // kept apart.
  if (column_ == 0) row_line_ = line_;
  CsvValue value;
  value.column = ++column_;
  value.line = row_line_;
  too_long_reported_ = false;
  if (first) {
    put_character(value, *first);
    read_unquoted(value);
  } else if (in_.peek() == kQuote) {
    value.quoted = true;
    read_quoted(value);
  } else {
    read_unquoted(value);
  }
  // The end of the input closes a row just as a line end does, so a last line without one is still
  // complete. The next call then finds nothing and returns no value.
  const int end = in_.get();
  if (end == kComma) return value;
  if (end == kCarriageReturn && in_.peek() == kLineFeed) in_.get();
  if (is_line_end(end)) ++line_;
  value.ends_row = true;
  column_ = 0;
  return value;
}

// The row is read as values, not up to the next line end, so a heading in quotes that spans lines
// is skipped as a whole.
template <class Source>
void BasicCsvReader<Source>::skip_row() {
  quiet_ = true;
  for (std::optional<CsvValue> value = next_value(); value && !value->ends_row; value = next_value()) {
  }
  quiet_ = false;
}

template <class Source>
void BasicCsvReader<Source>::read_quoted(CsvValue& value) {
  // An unclosed quote takes in everything to the end of the file, so the line where it opened is
  // the useful one to report.
  const long opening_line = line_;
  in_.get();
  for (;;) {
    const int c = in_.peek();
    if (c < 0) {
      report({CsvProblem::Kind::UnclosedQuote, opening_line}, value);
      return;
    }
    if (c == kQuote) {
      in_.get();
      if (in_.peek() != kQuote) break;
      in_.get();
      put(value, kQuoteStandIn);
    } else if (is_line_end(c)) {
      put_line_end(value);
    } else {
      read_character(value);
    }
  }
  const int next = in_.peek();
  if (ends_unquoted(next)) return;
  // What follows the closing quote is kept with the value, so the row keeps
  // its columns; the check says that it is wrong.
  CsvProblem problem{CsvProblem::Kind::AfterClosingQuote};
  // In this case and the next the byte was only peeked at, so read_unquoted below still adds it to
  // the value.
  if (encoding_ == CsvEncoding::Cp437) {
    problem.character = host::cp437_to_unicode(static_cast<std::uint8_t>(next));
    report(problem, value);
  } else if (next < 0x80) {
    problem.character = static_cast<char32_t>(next);
    report(problem, value);
  } else {
    // A longer character must be consumed to be named in the report, so it is put into the value
    // by hand here.
    const Decoded character = decode();
    problem.character = character.valid ? character.code_point : kReplacementCharacter;
    report(problem, value);
    put_character(value, character);
  }
  read_unquoted(value);
}

template <class Source>
void BasicCsvReader<Source>::read_unquoted(CsvValue& value) {
  while (!ends_unquoted(in_.peek())) read_character(value);
}

template <class Source>
void BasicCsvReader<Source>::put_line_end(CsvValue& value) {
  // Both bytes of a carriage return and line feed pair are stored, but the pair moves the line
  // count by one.
  const int first = in_.get();
  put(value, static_cast<unsigned char>(first));
  if (first == kCarriageReturn && in_.peek() == kLineFeed) put(value, static_cast<unsigned char>(in_.get()));
  ++line_;
}

template <class Source>
typename BasicCsvReader<Source>::Decoded BasicCsvReader<Source>::decode() {
  int first = 0;
  const std::optional<char32_t> code_point = read_utf8(in_, first);
  if (!code_point) return {0, false, static_cast<unsigned char>(first)};
  return {*code_point, true, 0};
}

template <class Source>
void BasicCsvReader<Source>::read_character(CsvValue& value) {
  if (encoding_ == CsvEncoding::Cp437) {
    // The bytes are already those of the field value; only the double
    // quote has its stand-in, and NUL is no text.
    const int byte = in_.get();
    if (byte == 0)
      put_character(value, {0, true, 0});
    else
      put(value, byte == kQuote ? kQuoteStandIn : static_cast<unsigned char>(byte));
    return;
  }
  // The character is held back until the next byte shows that no mark follows. If a letter and
  // mark combine, as e and U+0301 can, the result stays pending and may take a further mark. If
  // they do not, the pending character is written and the mark takes its place.
  Decoded character = decode();
  // A letter and the combining accents after it are one character.
  while (is_mark_lead(in_.peek())) {
    const Decoded mark = decode();
    const std::optional<char32_t> letter =
        character.valid && mark.valid ? composed(character.code_point, mark.code_point) : std::nullopt;
    if (letter) {
      character.code_point = *letter;
      continue;
    }
    put_character(value, character);
    character = mark;
  }
  put_character(value, character);
}

// Every character that cannot be kept leaves exactly one question mark, so the rest of the value
// stays in position. Only the Kept case returns early; the others report and fall through to the
// final put.
template <class Source>
void BasicCsvReader<Source>::put_character(CsvValue& value, const Decoded& character) {
  using Kind = CsvProblem::Kind;
  if (!character.valid) {
    report({Kind::NotUtf8, 0, 0, character.byte}, value);
    put(value, kReplacement);
    return;
  }
  const ValueByte byte = value_byte(character.code_point);
  switch (byte.fate) {
    case CharacterFate::Kept: put(value, byte.byte); return;
    case CharacterFate::NotInCodePage: report({Kind::NotInCodePage, 0, 0, character.code_point}, value); break;
    case CharacterFate::ControlGlyph: report({Kind::ControlGlyph, 0, 0, character.code_point}, value); break;
    case CharacterFate::QuoteStandIn: report({Kind::QuoteStandIn, 0, 0, character.code_point}, value); break;
    case CharacterFate::Nul:
      // Once is enough: a UTF-16 file holds one in every other byte.
      if (!nul_reported_) report({Kind::NulByte}, value);
      nul_reported_ = true;
      break;
  }
  put(value, kReplacement);
}

// Bytes past the limit are dropped, but reading goes on to the real end of the value, so the
// following columns stay right. The flag, cleared for each value by next_value, limits this to one
// report per value.
template <class Source>
void BasicCsvReader<Source>::put(CsvValue& value, unsigned char byte) {
  if (value.bytes.size() < host::kLongestText) {
    value.bytes += static_cast<char>(byte);
    return;
  }
  if (!too_long_reported_) report({CsvProblem::Kind::TooLong}, value);
  too_long_reported_ = true;
}

// Text that is valid UTF-8 throughout, which includes plain ASCII and an empty file, counts as
// UTF-8. The first invalid sequence makes it code page 437.
template <class Source>
CsvEncoding detect_csv_encoding(Source& source) {
  const int first = source.peek();
  if (first == kUtf16Marks[0] || first == kUtf16Marks[1]) {
    source.get();
    const int second = source.peek();
    // The two bytes must differ: FFh FEh and FEh FFh are marks, FFh FFh is not.
    if (second != first && (second == kUtf16Marks[0] || second == kUtf16Marks[1])) return CsvEncoding::Utf16;
    return CsvEncoding::Cp437;  // neither byte starts a UTF-8 character
  }
  bool file_start = true;
  while (source.peek() >= 0) {
    int ignored = 0;
    const std::optional<char32_t> code_point = read_utf8(source, ignored);
    if (!code_point) return CsvEncoding::Cp437;
    // The mark settles the matter without reading on, so invalid bytes later in such a file are
    // reported by the check and do not change the encoding.
    if (file_start && *code_point == kByteOrderMark) return CsvEncoding::Utf8;
    file_start = false;
  }
  return CsvEncoding::Utf8;
}

template <class Source>
CsvCheck check_csv(Source& source, CsvEncoding encoding, const CsvOptions& options, std::optional<int> fields) {
  CsvCheck check;
  check.encoding = encoding;
  // The list stops growing at kMostProblems while the count goes on, so problem_count can be
  // larger than the list.
  auto add = [&check](const CsvProblem& problem) {
    if (check.problems.size() < CsvCheck::kMostProblems) check.problems.push_back(problem);
    ++check.problem_count;
  };
  if (encoding == CsvEncoding::Utf16) {
    add({CsvProblem::Kind::Utf16});
    return check;
  }
  BasicCsvReader<Source> reader(source, encoding, [&](const CsvProblem& problem) {
    // Replaced characters are counted apart from the problems, and the first one is kept as an
    // example.
    if (options.unmappable == Unmappable::Replace && is_replaceable(problem.kind)) {
      if (!check.first_replaced) check.first_replaced = problem;
      ++check.replaced;
      return;
    }
    add(problem);
  });
  if (options.header) reader.skip_row();
  while (std::optional<CsvValue> value = reader.next_value()) {
    // Columns count from 1, so the column of a row's last value is the number of columns in the
    // row.
    if (!value->ends_row) continue;
    ++check.records;
    if (fields && value->column != static_cast<std::size_t>(*fields)) {
      // The line is the one where the row starts. The problem goes straight to add, not through
      // the reader, so it names no column.
      CsvProblem problem{CsvProblem::Kind::ColumnCount, value->line};
      problem.columns = value->column;
      problem.fields = *fields;
      add(problem);
    }
  }
  return check;
}

CsvCheck check_csv_file(const std::filesystem::path& path, const CsvOptions& options, std::optional<int> fields) {
  host::TextInput first_pass = host::TextInput::open(path);
  const CsvEncoding encoding = detect_csv_encoding(first_pass);
  host::TextInput second_pass = host::TextInput::open(path);
  return check_csv(second_pass, encoding, options, fields);
}

// A negative field count is taken as 0, since the conversion would otherwise make it a huge size.
template <class Source>
BasicCsvRecords<Source>::BasicCsvRecords(Source& source, CsvEncoding encoding, const CsvOptions& options, int fields)
    : reader_(source, encoding), header_(options.header), fields_(fields > 0 ? static_cast<std::size_t>(fields) : 0) {}

// Brings the next row to exactly fields_ items: with three fields, a row "a,b" gets an empty third
// item, and a row of five loses its last two. At the end of the input row_ stays empty and the
// result is false.
template <class Source>
bool BasicCsvRecords<Source>::read_row() {
  if (header_) reader_.skip_row();
  header_ = false;
  row_.clear();
  next_ = 0;
  bool any = false;
  for (std::optional<CsvValue> value = reader_.next_value(); value; value = reader_.next_value()) {
    any = true;
    // Surplus values are dropped but still read, so the next call starts at a new row.
    if (row_.size() < fields_) row_.push_back(std::move(value->bytes));
    if (value->ends_row) break;
  }
  if (any) row_.resize(fields_);
  return any;
}

// Asking can load the next row, which read_item then delivers, so no item is lost by the question.
template <class Source>
bool BasicCsvRecords<Source>::at_end() {
  // With no fields every record is a row of no items, one per call.
  return next_ >= row_.size() && !read_row();
}

// Works without a prior at_end, as it loads a row itself when the current one is used up. It
// throws at the end of the input, and also when there are no fields, because such rows have no
// items.
template <class Source>
Bytes BasicCsvRecords<Source>::read_item() {
  if (next_ >= row_.size()) read_row();
  if (next_ >= row_.size()) throw host::RuntimeError(host::rt::kInputPastEnd);
  // The item is moved out, so each one can be handed out only once.
  return std::move(row_[next_++]);
}

// The template bodies are in this source file, so each source type must be listed here, or its
// users would fail to link.
template class BasicCsvReader<host::TextInput>;
template class BasicCsvReader<MemorySource>;
template CsvEncoding detect_csv_encoding(host::TextInput&);
template CsvEncoding detect_csv_encoding(MemorySource&);
template CsvCheck check_csv(host::TextInput&, CsvEncoding, const CsvOptions&, std::optional<int>);
template CsvCheck check_csv(MemorySource&, CsvEncoding, const CsvOptions&, std::optional<int>);
template class BasicCsvRecords<host::TextInput>;
template class BasicCsvRecords<MemorySource>;

}  // namespace bv
