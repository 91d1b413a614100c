#pragma once
// Text inside the system is a byte string in code page 437. Positions count
// from 1 where the system counts from 1: at(s, i) is the i-th byte.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace bv {

using Bytes = std::string;

// The i-th byte of s, counting from 1. Out of range is a fault of the program
// (run-time error 9, subscript out of range).
inline std::uint8_t at(const Bytes& s, long i) {
  if (i < 1 || static_cast<std::size_t>(i) > s.size()) throw std::out_of_range("byte position");
  return static_cast<std::uint8_t>(s[static_cast<std::size_t>(i - 1)]);
}
inline void set_at(Bytes& s, long i, std::uint8_t value) {
  if (i < 1 || static_cast<std::size_t>(i) > s.size()) throw std::out_of_range("byte position");
  s[static_cast<std::size_t>(i - 1)] = static_cast<char>(value);
}
// Bytes i..j of s (1-based, inclusive); empty when j < i.
inline Bytes mid(const Bytes& s, long i, long j) {
  if (j < i) return {};
  if (i < 1 || static_cast<std::size_t>(j) > s.size()) throw std::out_of_range("byte range");
  return s.substr(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(j - i + 1));
}
inline Bytes byte(std::uint8_t b) { return Bytes(1, static_cast<char>(b)); }
inline Bytes blanks(long n) { return n > 0 ? Bytes(static_cast<std::size_t>(n), ' ') : Bytes(); }
// The bytes before the first 00h, or all of them: a name as the DOS routines
// take it, and as a name padded with 00h in a record ends.
inline Bytes until_nul(const Bytes& s) { return s.substr(0, s.find('\0')); }
// s padded with blanks or cut to exactly n bytes.
inline Bytes fit(const Bytes& s, std::size_t n) {
  Bytes r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}

}  // namespace bv
