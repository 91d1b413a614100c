#pragma once
// The list text format of FORM.CFG, FORM.VID, the default-values, data and
// form-settings files: items separated by commas or line ends, blanks before
// an item skipped, a quoted item running to the next double quote, an
// unquoted one to the next comma or line end without its trailing blanks.
#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "host/files.h"

namespace bv {

// Reads items one at a time, so a data file of any size streams.
class ListReader {
 public:
  explicit ListReader(host::TextInput& input) : in_(input) {}
  // True when only blanks and line ends are left.
  bool at_end();
  // Throws RuntimeError 62 (input past end of file) when no item is left.
  Bytes read_text();
  std::int16_t read_number();

 private:
  host::TextInput& in_;
};

// Items parsed from bytes in memory (tests, small files).
std::vector<Bytes> parse_list_items(const Bytes& bytes);

// One line of items: texts in double quotes, integers in decimal, separated by
// commas, ended by CR LF.
struct ListItem {
  bool is_text = false;
  Bytes text;
  long number = 0;
};
Bytes format_list_line(const std::vector<ListItem>& items);

}  // namespace bv
