#pragma once
// The keyboard as the configuration program reads it. The menu's run flow
// lends it over the machine's wait, which first shows and logs the screen and,
// once standard input has ended, answers every wait with Esc; so a step that
// reads keys is handed the keyboard, never the machine.
#include <cstdint>
#include <functional>

#include "common/bytes.h"
#include "host/key.h"

namespace bv::config {

struct Keys {
  // The next key, as it comes.
  std::function<host::Key()> wait_key;
  // The next key whose character, upper-cased, is in allowed (any key with a
  // character when allowed is empty): the read key routine the program shares
  // with the print program.
  std::function<std::uint8_t(const Bytes& allowed)> read_key;
};

}  // namespace bv::config
