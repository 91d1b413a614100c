#pragma once
// The user's side of the machine that a program's steps use beside the screen
// and the speaker: the wait for a key (the machine first shows and logs the
// screen and runs the program's before-wait hook), the look for a key while
// the program works with the count of the looks that would find nothing for
// certain, whether standard input has ended (every wait is then
// answered with Esc), and a line said to the user's terminal. The run flow
// makes it from the machine (console_of in machine.h); a step that takes it
// gets these and nothing else.
#include <functional>
#include <optional>
#include <string>

#include "host/key.h"

namespace host {

struct Console {
  std::function<Key()> wait_key;
  std::function<std::optional<Key>()> poll_key;
  std::function<bool()> keyboard_ended;
  std::function<void(const std::string& line)> announce;
  // A line for the user's standard error in UTF-8, beside the screen: at
  // once without a terminal, after the screen is given back with one.
  std::function<void(const std::string& line)> report;
  // The machine's count of the looks from now that would find no key and
  // do nothing else (Machine::quiet_looks): a look counted off there costs a
  // count instead of a call.
  int* quiet_looks = nullptr;
};

}  // namespace host
