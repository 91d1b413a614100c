#include "host/keyboard.h"

namespace host {

// A wait takes the next key whatever its hold-back: a program that waits has
// stopped polling, so nothing else could ever release it.
Key ScriptedKeyboard::wait() {
  ++waits_;
  if (script_.empty()) return kEscKey;
  Key k = script_.front().key;
  script_.pop_front();
  return k;
}

std::optional<Key> ScriptedKeyboard::poll() {
  ++polls_;
  if (script_.empty() || polls_ < script_.front().after_polls) return std::nullopt;
  Key k = script_.front().key;
  script_.pop_front();
  return k;
}

}  // namespace host
