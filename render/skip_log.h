#pragma once
// What a printer language passed over without drawing it: the commands by
// name ("ESC *v#N"), each with how often it came and the bytes of the stream
// it took, and the marks a full page left out. Reported once at the end; the
// share of the stream's bytes passed over tells whether the stream was read
// in the language it was made for.
#include <cstdint>
#include <map>
#include <string>

namespace bv::render {

class SkipLog {
 public:
  struct Entry {
    long count = 0;
    std::uint64_t bytes = 0;
  };
  // A command passed over with the bytes it took (0 for a command that a
  // macro played again: its bytes were read once, when it was recorded).
  void skip(const std::string& name, std::uint64_t bytes) {
    Entry& entry = entries_[name];
    ++entry.count;
    entry.bytes += bytes;
    bytes_ += bytes;
  }
  // What was left out that is no bytes of the stream (marks past a full page).
  void drop(const std::string& name, long count) { entries_[name].count += count; }
  long total() const;
  // "control code 1Ah": a byte that no printer prints and that is no command.
  static std::string control_code(unsigned char byte);
  std::uint64_t bytes() const { return bytes_; }
  const std::map<std::string, Entry>& entries() const { return entries_; }

 private:
  std::map<std::string, Entry> entries_;
  std::uint64_t bytes_ = 0;
};

}  // namespace bv::render
