#pragma once
// Positions on laser printers: grid rows through pair 12 (row 1 is 0), and
// horizontal distances through pair 13 in printer units, 30 per grid column
// (1/300 inch at 10 characters per inch) or 72 (decipoints) for kind 13.
#include <array>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>

#include "common/driver.h"
#include "common/numeric.h"
#include "common/units.h"

namespace bv::print {

inline int units_per_column(PrinterKind kind) {
  return kind == PrinterKind::LaserDecipoints ? kDecipointsPerColumn : kDotsPerColumn;
}

// A pair's start, a number as number_text writes it (decimal, without sign
// or blank) and the pair's end, as one string to send: several for every
// field and window line, so they are made in place (the pairs that take
// numbers hold at most 10 bytes each) rather than on the heap.
class NumberedSequence {
 public:
  NumberedSequence(const Driver& driver, ControlPair pair, long number) {
    char digits[24];
    const auto made = std::to_chars(std::begin(digits), std::end(digits), number < 0 ? -number : number);
    const Bytes& start = driver.pair_start(pair);
    const Bytes& end = driver.pair_end(pair);
    const std::size_t count = static_cast<std::size_t>(made.ptr - digits);
    if (start.size() + count + end.size() > bytes_.size()) {
      longer_ = start + Bytes(digits, made.ptr) + end;
      return;
    }
    std::memcpy(bytes_.data(), start.data(), start.size());
    std::memcpy(bytes_.data() + start.size(), digits, count);
    std::memcpy(bytes_.data() + start.size() + count, end.data(), end.size());
    size_ = start.size() + count + end.size();
  }
  operator std::string_view() const { return longer_.empty() ? std::string_view(bytes_.data(), size_) : longer_; }

 private:
  std::array<char, 48> bytes_;
  std::size_t size_ = 0;
  Bytes longer_;
};

inline NumberedSequence vertical_position(const Driver& driver, long row) {
  return {driver, ControlPair::VerticalPosition, row - 1};
}
inline NumberedSequence horizontal_position(const Driver& driver, long distance) {
  return {driver, ControlPair::HorizontalPosition, distance};
}

}  // namespace bv::print
