#pragma once
// The lines of a bvform source and the statements on them.
//
// A statement is "KEY = VALUES": the key is one or more words, the values are
// numbers, words and strings in double quotes, items separated by commas.
// Outside strings, text in parentheses is a note and "#" starts a comment;
// both are for the reader and are skipped. "[NAME]" opens a section. Lines
// starting with "|" (after an optional row number) hold bytes as they stand.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "form/readable_bytes.h"
#include "form/source_error.h"

namespace bv::form {

struct SourceLine {
  int number = 0;    // from 1
  std::string text;  // without its line end
};

// The lines of a text, CR LF or LF ended.
std::vector<SourceLine> source_lines(const std::string& text);

// A line that holds nothing for the builder: empty, blank or a comment.
bool is_empty_line(const std::string& text);
// "[NAME]" with an optional note: the name, else nothing.
std::optional<std::string> section_name(const SourceLine& line);

struct Token {
  enum class Kind { Word, String, Comma, Equals };
  Kind kind = Kind::Word;
  std::string text;  // a word as written
  Bytes bytes;       // a string's bytes
};

std::vector<Token> tokenize(const SourceLine& line);

struct Statement {
  int line = 0;
  std::string key;  // the key's words joined by single blanks
  std::vector<Token> values;
  [[noreturn]] void fail(const std::string& message) const { throw SourceError{line, message}; }
};

// A statement line; a line without "=" is a statement with only a key.
Statement statement(const SourceLine& line);

// A number within limits, or an error naming what it is. Numbers have at
// most nine digits.
long number(const Statement& statement, const Token& token, long lowest, long highest, const std::string& what);

// The most records one "N to M = empty" (or blank) line stands for; show
// writes a longer run of empty records as several lines.
inline constexpr long kLongestRecordRun = 100000;
// The largest number a source holds, and so the longest file show takes.
inline constexpr long kLargestNumber = 999999999;

// Values "NAME VALUE, NAME VALUE, ...": each item's words before its last
// token are its name ("sub-kind 3" -> "sub-kind"), in source order.
class KeyedItems {
 public:
  explicit KeyedItems(const Statement& statement);
  // Each item must be taken once; what is left is reported by finish().
  long number(const std::string& name, long lowest, long highest);
  std::optional<long> optional_number(const std::string& name, long lowest, long highest);
  Bytes string(const std::string& name, std::size_t longest);  // "" when absent
  bool has(const std::string& name) const { return items_.count(name) != 0; }
  void finish() const;

 private:
  const Statement& statement_;
  std::map<std::string, Token> items_;
};

// A list of byte values "30 x 175, 0 25 x 2": each value once, or a value,
// "x" and a count of at most kLongestListRun.
inline constexpr std::size_t kLongestListRun = 65536;
Bytes byte_list(const Statement& statement);
// The list form of bytes, runs of three and more as "VALUE x COUNT" (a run
// longer than kLongestListRun as several), at most about `per_line` values to
// a line.
std::vector<std::string> byte_list_lines(const Bytes& bytes, std::size_t per_line = 16);

// The one string a statement holds ("description = "..."").
Bytes single_string(const Statement& statement, std::size_t longest);

}  // namespace bv::form
