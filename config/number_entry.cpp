#include "config/number_entry.h"

#include <string>

#include "common/list_format.h"
#include "common/machine_routines.h"
#include "config/screen_parts.h"
#include "host/key.h"

namespace bv::config {

namespace {

const Bytes kDigits = "1234567890";

// The run time's STR$: a leading blank for values of 0 and above.
Bytes number_string(int value) { return (value >= 0 ? " " : "") + std::to_string(value); }

}  // namespace

std::uint8_t number_entry(host::TextScreen& screen, const host::Console& console, int& value) {
  Bytes buffer = number_string(value);
  bool typed = false;
  cursor_on(screen, true);
  const Bytes allowed = choice_keys(kDigits) + byte(host::key::kBackspace);
  std::uint8_t key = 0;
  for (;;) {
    key = read_key(console, allowed);
    if (key == host::key::kEsc || key == host::key::kEnter) break;
    if (key == host::key::kBackspace) {
      if (!typed || buffer.empty()) continue;
      const int row = screen.cursor_row() + 1;
      const int column = screen.cursor_col() + 1;
      locate(screen, row, column - 1);
      screen.print(" ");
      locate(screen, row, column - 1);
      buffer.pop_back();
      continue;
    }
    // A digit. The row ends the entry's room: a digit in the last column
    // would carry the cursor onto the next row and scroll the screen.
    if (screen.cursor_col() + 1 >= host::TextScreen::kColumns) continue;
    if (!typed) {
      buffer.clear();
      typed = true;
    }
    screen.print(byte(key));
    buffer += static_cast<char>(key);
  }
  if (key == host::key::kEnter) {
    // A number that does not fit 16 bits cannot be converted: value stays.
    const double number = parse_leading_number(buffer);
    if (number >= -32768.0 && number <= 32767.0) value = static_cast<int>(number);
  }
  return key;
}

}  // namespace bv::config
