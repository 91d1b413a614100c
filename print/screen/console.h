#pragma once
// The user's side of the machine that the print program's steps use beside
// the screen and the speaker: the wait for a key (the machine shows and logs
// the screen first and runs the run flow's before-wait hook, which flushes
// the printer output), the look for a key while printing with the count of
// the looks that would find nothing for certain, and a message said to the
// user's terminal. The run flow makes it from the machine (console_of); a
// step that takes it gets these and nothing else.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/key.h"

namespace bv::print {

struct Console {
  std::function<host::Key()> wait_key;
  std::function<std::optional<host::Key>()> poll_key;
  std::function<void(const std::string& line)> announce;
  // The machine's count of the looks from now that would find no key and
  // do nothing else (host::Machine::quiet_looks): a look counted off there
  // costs a count instead of a call.
  int* quiet_looks = nullptr;
};

// The character of the next key that has one, upper-cased; keys without a
// character (the function and cursor keys) are passed over.
std::uint8_t read_key(const Console& console);

}  // namespace bv::print
