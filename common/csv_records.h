#pragma once
// Data records from a CSV file (RFC 4180): one record per row, its columns
// the items of a data file's record in the same order (the date, time and
// counter fields' items present and ignored, as in a data file).
//
// The file is UTF-8, with or without a byte order mark, or code page 437 when
// it is no valid UTF-8 (told by a first pass over the whole file; a file
// with the byte order mark is UTF-8 whatever follows). A value in double
// quotes may hold commas, line ends and doubled double quotes; a row ends at
// CR LF, LF or a lone CR, the last one with or without. A line with nothing
// on it is no row; a row of commas is a record of empty values. Blanks belong
// to the value. A double quote inside a value without quotes is part of it.
// 1Ah ends the file, as it ends a data file.
//
// Every character becomes the byte a field value holds for it
// (common/unicode_cp437.h): the double quote 247, an accented letter its
// code page 437 letter. What has no byte is a problem that names the line,
// the column and the character, and the value holds "?" in its place. A
// value keeps at most host::kLongestText bytes, as a data file's item does;
// a longer one is a problem, and the rest is read past.
//
// Three passes over a file, each reading it as it comes (the memory they take
// does not grow with the file): detect_csv_encoding, check_csv (every problem
// before anything is printed) and the run itself through CsvRecords.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/list_format.h"
#include "common/record_source.h"
#include "host/text_input.h"

namespace bv {

enum class CsvEncoding { Utf8, Cp437, Utf16 };

// What a character that code page 437 cannot hold comes to: a problem, or a
// "?" in its place that is counted (bvprint's --replace).
enum class Unmappable { Refuse, Replace };

struct CsvOptions {
  bool header = false;  // the first row names the columns and is no record
  Unmappable unmappable = Unmappable::Refuse;
};

struct CsvProblem {
  enum class Kind {
    // A character without a byte in field values; Replace prints "?" for it.
    NotInCodePage,
    ControlGlyph,
    QuoteStandIn,
    NotUtf8,  // a byte that is no UTF-8 in a file with the byte order mark
    // The file is no CSV file as written.
    NulByte,  // also the mark of a UTF-16 file without its byte order mark
    Utf16,
    UnclosedQuote,
    AfterClosingQuote,
    TooLong,
    // A row against the form it is printed with.
    ColumnCount,
  };
  Kind kind = Kind::NotInCodePage;
  long line = 0;            // from 1; 0 for the whole file
  std::size_t column = 0;   // the value's column in its row, from 1; 0 for the whole row
  char32_t character = 0;   // the character; for NotUtf8 the byte
  std::size_t columns = 0;  // ColumnCount: the row's columns
  int fields = 0;           // ColumnCount: the form's fields
};

// The kinds --replace prints as "?".
bool is_replaceable(CsvProblem::Kind kind);
// What is wrong, in UTF-8 (the character as the file has it):
// "U+20AC (€) is not in code page 437".
std::string problem_reason(const CsvProblem& problem);
// The place and the reason: "line 3, column 2: U+20AC (€) is not in code page 437".
std::string describe(const CsvProblem& problem);

// A value of a row, as read.
struct CsvValue {
  Bytes bytes;             // in code page 437, as a field value holds it
  bool quoted = false;     // it stood in double quotes
  long line = 0;           // the line its row starts on
  std::size_t column = 0;  // from 1
  bool ends_row = false;   // the last value of its row
};

// The values of a CSV file one after the other, from a text file
// (host::TextInput) or from memory (MemorySource).
template <class Source>
class BasicCsvReader {
 public:
  using Report = std::function<void(const CsvProblem&)>;
  // Problems go to `report` as they are met, in the order of the file.
  BasicCsvReader(Source& source, CsvEncoding encoding, Report report = {});

  // The next value; nothing at the end of the file. Throws the host's
  // RuntimeError when the file cannot be read.
  std::optional<CsvValue> next_value();
  // The next row read past (a header row): only problems of the file itself
  // are reported, not its characters.
  void skip_row();

 private:
  struct Decoded {
    char32_t code_point = 0;
    bool valid = true;
    unsigned char byte = 0;  // the byte that starts no UTF-8 character
  };
  Decoded decode();
  std::optional<Decoded> read_byte_order_mark();
  void read_quoted(CsvValue& value);
  void read_unquoted(CsvValue& value);
  void read_character(CsvValue& value);
  void put_character(CsvValue& value, const Decoded& character);
  void put_line_end(CsvValue& value);
  void put(CsvValue& value, unsigned char byte);
  void report(CsvProblem problem, const CsvValue& value);
  bool skip_blank_lines();

  Source& in_;
  CsvEncoding encoding_;
  Report report_;
  long line_ = 1;
  long row_line_ = 1;       // the line the row being read starts on
  std::size_t column_ = 0;  // the column of the value read last; 0 at a row's start
  bool file_start_ = true;
  bool quiet_ = false;  // a header row: its characters are not looked at
  bool nul_reported_ = false;
  bool too_long_reported_ = false;
};

using CsvReader = BasicCsvReader<host::TextInput>;

// UTF-8 when every byte is (or the file starts with the byte order mark),
// UTF-16 when it starts with that byte order mark, else code page 437.
// Reads the source to its end.
template <class Source>
CsvEncoding detect_csv_encoding(Source& source);

// The outcome of the check pass.
struct CsvCheck {
  CsvEncoding encoding = CsvEncoding::Utf8;
  long records = 0;
  std::vector<CsvProblem> problems;  // the first kMostProblems, in the order of the file
  long problem_count = 0;
  long replaced = 0;  // with Unmappable::Replace: the characters printed as "?"
  std::optional<CsvProblem> first_replaced;
  bool passed() const { return problem_count == 0; }
  static constexpr std::size_t kMostProblems = 10;
};

// Every row read and looked at: the problems, the records, and with `fields`
// (the form's field count) every row that does not have that many columns.
// Reads the source to its end.
template <class Source>
CsvCheck check_csv(Source& source, CsvEncoding encoding, const CsvOptions& options, std::optional<int> fields);

// Both passes over a file. Throws the host's RuntimeError when it cannot be
// opened or read.
CsvCheck check_csv_file(const std::filesystem::path& path, const CsvOptions& options, std::optional<int> fields);

// The records of a checked CSV file for a form of `fields` fields, as a data
// file's records are read: each row gives exactly `fields` items (a row that
// has changed since the check is cut or filled with empty values, so a
// record never runs into the next one), "?" for a character without a byte.
template <class Source>
class BasicCsvRecords final : public RecordSource {
 public:
  BasicCsvRecords(Source& source, CsvEncoding encoding, const CsvOptions& options, int fields);
  bool at_end() override;
  Bytes read_item() override;

 private:
  bool read_row();

  BasicCsvReader<Source> reader_;
  bool header_ = false;  // a header row is still to be read past
  std::size_t fields_ = 0;
  std::vector<Bytes> row_;
  std::size_t next_ = 0;
};

using CsvRecords = BasicCsvRecords<host::TextInput>;

}  // namespace bv
