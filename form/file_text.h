#pragma once
// What keeps a file's bytes whole when the system's writers would not make
// them as they are: a record file's length that is no whole number of
// records, and a text file kept line by line "as written".
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "form/source.h"

namespace bv::form {

// The end of a record file past its whole records, in a section:
//   file length = N            the last record is short
//   after the records = 1 2 x 3 bytes that follow the last whole record
std::string file_end_text(const Bytes& file, std::size_t records_length);
struct FileEnd {
  std::optional<std::size_t> length;
  Bytes after;
  // Takes the statement when it is one of the two; false for any other.
  bool take(const Statement& statement);
  // The records with this end; an error when the length would cut into the
  // records before the last one or no records are there.
  Bytes apply(Bytes records, std::size_t record_size, int line) const;
};

// A text file line by line:
//   as written = CR LF         (or LF: the line end between the lines)
//   | the bytes of a line
//   last line ended = no       (when the file does not end with a line end)
std::string verbatim_text(const Bytes& file);
bool is_verbatim_start(const Statement& statement);
// The file from an "as written" statement and the lines after it.
Bytes verbatim_file(const Statement& start, const std::vector<SourceLine>& lines);

// The bytes after the "|" of a content line, with the number before it when
// there is one ("  12 |text"); nothing when the line is no content line.
struct ContentLine {
  std::optional<long> number;
  std::string text;
};
std::optional<ContentLine> content_line(const SourceLine& line);

}  // namespace bv::form
