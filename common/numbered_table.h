#pragma once
// A table of the fixed size the system gives it, numbered the way the
// system numbers it: grid rows, fields, fonts and screen roles from 1, text
// windows and control pairs from 0. Entry number is at(number); a number outside the
// table is a fault of the program (run-time error 9, subscript out of range),
// as at(s, i) is for the bytes of a text.
#include <array>
#include <cstddef>
#include <stdexcept>

namespace bv {

template <class T, std::size_t N, long First = 1>
class NumberedTable {
 public:
  static constexpr long kFirst = First;
  static constexpr long kLast = First + static_cast<long>(N) - 1;

  constexpr NumberedTable() = default;
  // The entries in number order.
  constexpr explicit NumberedTable(const std::array<T, N>& entries) : entries_(entries) {}

  constexpr T& at(long number) { return entries_[index(number)]; }
  constexpr const T& at(long number) const { return entries_[index(number)]; }
  static constexpr bool holds(long number) { return number >= kFirst && number <= kLast; }
  static constexpr std::size_t size() { return N; }
  void fill(const T& value) { entries_.fill(value); }

  // The entries in number order.
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  bool operator==(const NumberedTable&) const = default;

 private:
  static constexpr std::size_t index(long number) {
    if (!holds(number)) throw std::out_of_range("table entry");
    return static_cast<std::size_t>(number - kFirst);
  }

  std::array<T, N> entries_{};
};

// Numbered from 1, as the system counts.
template <class T, std::size_t N>
using OneBased = NumberedTable<T, N, 1>;

}  // namespace bv
