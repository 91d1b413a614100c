#pragma once
// The printer stream as it arrives: read in blocks as the printer takes it,
// with at most kLongestLook bytes held ahead of the print position, so that a
// stream of any length (a pipe from a long data run, /dev/zero) is printed
// in bounded memory. The interpreters read bytes one by one, look ahead at a
// command's parameters and data, and pass over data of any length without
// holding it. A stream held in memory (a macro, a test's bytes) is read in
// place.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace bv::render {

class ByteSource {
 public:
  // Fills `buffer` with up to `room` bytes; 0 at the end of the stream.
  using Reader = std::function<std::size_t(char* buffer, std::size_t room)>;
  // The most a command may need to see at once: its parameters and data
  // (an ESC/P bit image of 65535 columns of 48 pins is 393,210 bytes).
  static constexpr std::size_t kLongestLook = 4u << 20;

  explicit ByteSource(std::string_view bytes);
  explicit ByteSource(Reader reader);
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // The next byte, or -1 at the end.
  int get() { return at_ < end_ ? static_cast<unsigned char>(data_[at_++]) : get_slow(); }
  int peek(std::size_t ahead = 0) {
    return at_ + ahead < end_ || fill(ahead + 1) ? static_cast<unsigned char>(data_[at_ + ahead]) : -1;
  }
  // Up to `count` bytes from the print position on (fewer at the end of the
  // stream, and never more than kLongestLook); valid until the next call.
  std::string_view look(std::size_t count);
  // Moves on past bytes that look() showed.
  void advance(std::size_t count);
  // Passes over `count` bytes however many there are; returns how many the
  // stream held.
  std::uint64_t skip(std::uint64_t count);
  bool at_end() { return at_ >= end_ && !fill(1); }
  // Bytes read past so far.
  std::uint64_t position() const { return offset_ + at_; }

 private:
  int get_slow();
  // Whether `count` bytes from the print position are held, reading more
  // when they are not.
  bool fill(std::size_t count);

  const char* data_ = nullptr;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  std::uint64_t offset_ = 0;  // stream bytes before data_[0]
  Reader reader_;
  bool ended_ = false;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
};

}  // namespace bv::render
