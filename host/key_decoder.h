#pragma once
// Turns the bytes a terminal or a pipe delivers into PC keys: xterm and VT220
// escape sequences become 0 plus a scan code, CR is Enter, 08h and 7Fh are
// Backspace, UTF-8 characters become their code page 437 byte. A lone ESC is
// Esc once no further byte follows it (the caller says so with
// `flush_pending`).
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "host/key.h"

namespace host {

class KeyDecoder {
 public:
  void feed(std::uint8_t byte);
  void feed(const std::string& bytes) {
    for (unsigned char b : bytes) feed(b);
  }
  // Next complete key, if any.
  std::optional<Key> next();
  // True while an ESC or a partial sequence waits for more bytes.
  bool has_pending() const { return !pending_.empty(); }
  bool has_keys() const { return !keys_.empty(); }
  // No more bytes are coming soon: what is pending is taken as typed keys.
  void flush_pending();

 private:
  void decode_pending(bool final);
  std::string pending_;
  std::deque<Key> keys_;
  bool after_cr_ = false;  // a LF straight after a CR belongs to it
};

}  // namespace host
