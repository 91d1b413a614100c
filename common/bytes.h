#pragma once
// Text inside the system is a byte string in code page 437. Positions count
// from 1 where the system counts from 1: at(text, i) is the i-th byte, as
// NumberedTable::at(n) (numbered_table.h) is entry n of a table.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bv {

using Bytes = std::string;

// The i-th byte of s, counting from 1. Out of range is a fault of the program
// (run-time error 9, subscript out of range).
inline std::uint8_t at(const Bytes& text, long position) {
  if (position < 1 || static_cast<std::size_t>(position) > text.size()) throw std::out_of_range("byte position");
  return static_cast<std::uint8_t>(text[static_cast<std::size_t>(position - 1)]);
}
inline void set_at(Bytes& text, long position, std::uint8_t value) {
  if (position < 1 || static_cast<std::size_t>(position) > text.size()) throw std::out_of_range("byte position");
  text[static_cast<std::size_t>(position - 1)] = static_cast<char>(value);
}
// Bytes i..j of s (1-based, inclusive); empty when j < i.
inline Bytes mid(const Bytes& text, long first, long last) {
  if (last < first) return {};
  if (first < 1 || static_cast<std::size_t>(last) > text.size()) throw std::out_of_range("byte range");
  return text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}
// The same bytes in place, for a caller that only looks at them.
inline std::string_view mid_view(std::string_view text, long first, long last) {
  if (last < first) return {};
  if (first < 1 || static_cast<std::size_t>(last) > text.size()) throw std::out_of_range("byte range");
  return text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}
inline Bytes byte(std::uint8_t value) { return Bytes(1, static_cast<char>(value)); }
inline Bytes blanks(long count) { return count > 0 ? Bytes(static_cast<std::size_t>(count), ' ') : Bytes(); }
// The bytes before the first 00h, or all of them: a name as the DOS routines
// take it, and as a name padded with 00h in a record ends.
inline Bytes until_nul(const Bytes& text) { return text.substr(0, text.find('\0')); }
// Without the blanks at its end, as a blank-padded string of a record reads.
inline Bytes without_trailing_blanks(const Bytes& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }
// s padded with blanks or cut to exactly n bytes.
inline Bytes fit(const Bytes& text, std::size_t width) {
  Bytes fitted = text.substr(0, width);
  fitted.resize(width, ' ');
  return fitted;
}

}  // namespace bv
