#pragma once
// Sequential text input as the DOS run time opened it (INPUT and LINE INPUT).
// Every failure throws RuntimeError (host/files.h lists the codes); the file
// must be a regular file, opened without waiting.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace host {

// The longest string the DOS run time held. Texts read from files are kept to
// this length, so that a file of any size is read in bounded memory.
inline constexpr std::size_t kLongestText = 32767;

// Sequential text input with one byte of look-ahead. The byte 1Ah (Ctrl+Z)
// ends a DOS text file like the physical end does.
class TextInput {
 public:
  static constexpr int kEndOfText = 0x1A;

  static TextInput open(const std::filesystem::path& path);
  TextInput(TextInput&&) noexcept;
  TextInput& operator=(TextInput&&) noexcept;
  ~TextInput();

  bool at_end() { return peek() < 0; }  // no byte left (or the next one is 1Ah)
  // The next byte, or -1 at the end. Read for every byte of a data file: the
  // buffer's bytes are taken in place.
  int peek() {
    if (pos_ >= buffer_.size()) fill();
    if (pos_ >= buffer_.size()) return -1;
    const int c = static_cast<unsigned char>(buffer_[pos_]);
    return c == kEndOfText ? -1 : c;
  }
  int get() {
    const int c = peek();
    if (c >= 0) ++pos_;
    return c;
  }
  // As get() up to and with the byte stop, or to the end: the bytes before
  // stop are appended to into while it holds fewer than most (the rest are
  // read past). Taken from the buffer a stretch at a time.
  void take_until(char stop, std::string& into, std::size_t most);
  std::uintmax_t length() const { return length_; }
  // LINE INPUT: bytes up to CR LF, CR or LF (not included). Throws 62 at the
  // end. A line keeps at most kLongestText bytes; the rest of a longer line
  // is read past.
  std::string read_line();

 private:
  TextInput() = default;
  void fill();
  int fd_ = -1;
  std::uintmax_t length_ = 0;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool eof_ = false;
};

}  // namespace host
