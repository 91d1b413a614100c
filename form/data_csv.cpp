#include "form/data_csv.h"

#include "common/csv_records.h"
#include "common/list_format.h"
#include "common/unicode_cp437.h"
#include "form/list_text.h"
#include "form/source_error.h"
#include "form/source_kind.h"
#include "host/cp437.h"

namespace bv::form {

namespace {

constexpr std::size_t kMostDigits = 18;  // a whole number a long holds, as the writer takes one

// The number of a text as the list writer writes numbers: "0", or an
// optional minus and digits that start with no 0.
std::optional<long> written_number(const Bytes& text) {
  const std::size_t digits_at = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t digits = text.size() - digits_at;
  if (digits == 0 || digits > kMostDigits || text.find_first_not_of("0123456789", digits_at) != Bytes::npos)
    return std::nullopt;
  if (text[digits_at] == '0' && text != "0") return std::nullopt;
  return std::stol(text);
}

// One item as the writer writes it in a line.
Bytes written_item(const ListItem& item) {
  const Bytes line = format_list_line({item});
  return line.substr(0, line.size() - 2);
}

// The CSV text of a file made of lines as the writer writes them; nothing
// for any other.
std::optional<std::string> csv_of(const Bytes& file) {
  std::string csv;
  std::size_t at = 0;
  while (at < file.size()) {
    for (bool first = true;; first = false) {
      if (!first) csv += ',';
      if (file[at] == '"') {
        const std::size_t close = file.find('"', at + 1);
        if (close == Bytes::npos) return std::nullopt;
        csv += '"';
        for (std::size_t i = at + 1; i < close; ++i) {
          const std::optional<char32_t> character = value_character(static_cast<std::uint8_t>(file[i]));
          if (!character) return std::nullopt;
          // A CR shows as a line end only before LF; alone it would move a
          // terminal's cursor back over the value.
          if (*character == U'\r' && file[i + 1] != '\n') return std::nullopt;
          if (*character == U'"') csv += '"';
          host::append_utf8(csv, *character);
        }
        csv += '"';
        at = close + 1;
      } else {
        const std::size_t end = file.find_first_of(",\r", at);
        const Bytes number = file.substr(at, end == Bytes::npos ? Bytes::npos : end - at);
        if (!written_number(number)) return std::nullopt;
        csv += number;
        at += number.size();
      }
      if (at < file.size() && file[at] == ',') {
        ++at;
        continue;
      }
      if (file.compare(at, 2, "\r\n") != 0) return std::nullopt;
      at += 2;
      break;
    }
    csv += '\n';
  }
  return csv;
}

}  // namespace

std::optional<std::string> show_data_csv(const Bytes& file) {
  std::optional<std::string> csv = csv_of(file);
  if (!csv) return std::nullopt;
  // The promise is checked, not assumed: what the CSV reader makes of the
  // text is the file again, or the file is shown another way.
  try {
    if (build_data_csv(*csv, false).bytes != file) return std::nullopt;
  } catch (const SourceError&) {
    return std::nullopt;
  }
  return csv;
}

DataFile build_data_csv(const std::string& text, bool header) {
  MemorySource first_pass(text);
  const CsvEncoding encoding = detect_csv_encoding(first_pass);
  if (encoding == CsvEncoding::Utf16) throw SourceError{1, problem_reason({CsvProblem::Kind::Utf16})};
  MemorySource source(text);
  BasicCsvReader<MemorySource> reader(source, encoding, [](const CsvProblem& problem) {
    const std::string column = problem.column > 0 ? "column " + std::to_string(problem.column) + ": " : "";
    throw SourceError{static_cast<int>(problem.line), column + problem_reason(problem)};
  });
  if (header) reader.skip_row();
  DataFile data;
  std::optional<std::size_t> first_columns;
  long other_rows = 0;
  std::string first_other;
  for (std::optional<CsvValue> value = reader.next_value(); value; value = reader.next_value()) {
    if (value->column > 1) data.bytes += ',';
    const std::optional<long> number = value->quoted ? std::nullopt : written_number(value->bytes);
    data.bytes += written_item(number ? ListItem::of_number(*number) : ListItem::of_text(value->bytes));
    if (!value->ends_row) continue;
    data.bytes += "\r\n";
    if (!first_columns) {
      first_columns = value->column;
    } else if (value->column != *first_columns && other_rows++ == 0) {
      first_other = "line " + std::to_string(value->line) + ", " + std::to_string(value->column) +
                    (value->column == 1 ? " column" : " columns");
    }
  }
  if (other_rows > 0)
    data.warnings.push_back(std::to_string(other_rows) + (other_rows == 1 ? " row has" : " rows have") +
                            " another number of columns than the first row's " + std::to_string(*first_columns) +
                            " (the first: " + first_other +
                            "); the records of a data file follow one another, one item per field");
  return data;
}

std::string show_data_file(const Bytes& name, const Bytes& file) {
  if (std::optional<std::string> csv = show_data_csv(file)) return *csv;
  return std::string(keyword(SourceKind::Data)) + " " + name +
         "\n# Not shown as CSV: the file is not as the system writes its items, or holds bytes that no\n"
         "# character of a CSV file stands for.\n" +
         show_data(file);
}

}  // namespace bv::form
