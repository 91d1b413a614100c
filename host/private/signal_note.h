#pragma once
// What a signal handler says on standard error before the signal takes its
// course, and the write it says it with; both async-signal-safe. The signal
// handlers of terminal_restore.cpp and pending_file.cpp each keep a note in
// their global record.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <string>

namespace host {

// Writes the bytes to fd whole, going on after EINTR; stops at an error.
// True when they all went.
bool write_all(int fd, const char* bytes, std::size_t length);

// A line kept for a signal handler, at most Capacity - 1 bytes (a longer one
// is cut) and its line end.
template <std::size_t Capacity>
class SignalNote {
 public:
  // Not from a handler: the line to say from now on; empty for none.
  void set(const std::string& line) {
    armed_.store(false);
    if (line.empty()) return;
    length_ = std::min(line.size(), Capacity - 1);
    std::memcpy(text_.data(), line.data(), length_);
    text_[length_++] = '\n';
    armed_.store(true);
  }
  // From a handler: writes the line to standard error, once; false when
  // there was none to say.
  bool say() {
    if (!armed_.exchange(false)) return false;
    write_all(STDERR_FILENO, text_.data(), length_);
    return true;
  }

 private:
  std::atomic<bool> armed_{false};
  std::array<char, Capacity> text_{};
  std::size_t length_ = 0;
};

}  // namespace host
