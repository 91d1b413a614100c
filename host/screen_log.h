#pragma once
// Snapshots of the emulated screen appended to a file (BV_SCREEN_LOG). One
// snapshot: each row as 80 characters of UTF-8 (code page 437, 1-31 and 127 as
// their graphic glyphs, 0 as a blank) and LF; a line "--"; each row's 80
// attribute bytes as upper-case hexadecimal and LF; a line holding one form
// feed.
#include <cstdint>
#include <string>

#include "host/text_screen.h"

namespace host {

std::string format_snapshot(const TextScreen& screen);

class ScreenLog {
 public:
  ScreenLog() = default;  // disabled
  explicit ScreenLog(std::string path) : path_(std::move(path)) {}
  bool enabled() const { return !path_.empty(); }
  // Appends a snapshot when the screen differs from the last one written.
  void snapshot_if_changed(const TextScreen& screen);
  // Appends a snapshot whatever the last one was (the one at the end).
  void snapshot(const TextScreen& screen);

 private:
  void write(std::string snapshot);
  std::string path_;
  std::uint64_t last_generation_ = ~std::uint64_t{0};
  std::string last_snapshot_;
};

}  // namespace host
