/*
 * Keeps a sheet's dots as rows of packed bits and converts page units to dots at the sheet's own
 * resolution. Start fixes the size and resolution, after which rectangles and runs are clipped to
 * the sheet and set. A row is an empty vector until its first dot, and the count of rows with
 * storage answers whether the sheet is blank and how much memory it holds. Any code that gives a
 * row its bytes or takes them away must keep that count in step.
 */
#include "render/page_dots.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/page.h"

namespace bv::render {

namespace {

// No sheet is longer than this many dots (an ESC/P form of 22 inches at
// 360 dots per inch is 7920), whatever a stream sets.
constexpr double kLargestSide = 40000;

int dots_in(double units, int per_inch) {
  // Part of a dot at the edge still gets a whole one, but 1e-6 is taken off first so that rounding
  // noise adds none: 61200 units at 300 dots per inch are 2550 dots, not 2551.
  return static_cast<int>(std::clamp(std::ceil(units * per_inch / kUnitsPerInch - 1e-6), 0.0, kLargestSide));
}

// std::lround without the library call (a bit image sets dots run by run,
// and a grey page has a run for nearly every dot); far off the sheet is as
// good as twice the largest sheet away.
int nearest(double value) {
  // The clamp also keeps the conversion to int within range for huge values.
  value = std::clamp(value, -2 * kLargestSide, 2 * kLargestSide);
  return value >= 0 ? static_cast<int>(value + 0.5) : -static_cast<int>(-value + 0.5);
}

}  // namespace

void PageDots::start(double width, double height, int across, int down) {
  clear();
  across_ = across;
  down_ = down;
  columns_ = dots_in(width, across);
  rows_.assign(static_cast<std::size_t>(dots_in(height, down)), {});
}

double PageDots::dot_width() const { return across_ > 0 ? kUnitsPerInch / across_ : 0; }
double PageDots::dot_height() const { return down_ > 0 ? kUnitsPerInch / down_ : 0; }

int PageDots::column_at(double x) const {
  // The result can be negative or past the last column, so a caller has to check it before using
  // it as an index.
  return static_cast<int>(std::clamp(std::floor(x * across_ / kUnitsPerInch + 1e-6), -kLargestSide, kLargestSide));
}
int PageDots::row_at(double y) const {
  return static_cast<int>(std::clamp(std::floor(y * down_ / kUnitsPerInch + 1e-6), -kLargestSide, kLargestSide));
}

std::uint8_t* PageDots::writable_row(int index) {
  // The index must already be within the sheet; set_run checks it before calling.
  std::vector<std::uint8_t>& row = rows_[static_cast<std::size_t>(index)];
  if (row.empty()) {
    row.assign(static_cast<std::size_t>((columns_ + 7) / 8), 0);
    ++set_rows_;
  }
  return row.data();
}

void PageDots::set_run(int row, int first, int count) {
  if (row < 0 || row >= rows() || count <= 0) return;
  const int from = std::max(0, first);
  const int to = std::min(columns_, first + count);
  if (from >= to) return;
  std::uint8_t* bits = writable_row(row);
  int column = from;
  // Single dots lead up to a byte boundary, whole bytes are filled at once, and single dots
  // finish. A run of 14 from column 5 sets 5 to 7, then the byte of 8 to 15, then 16 to 18.
  while (column < to && column % 8 != 0) {
    bits[column / 8] |= static_cast<std::uint8_t>(0x80 >> (column % 8));
    ++column;
  }
  const int whole = (to - column) / 8;
  if (whole > 0) {
    std::memset(bits + column / 8, 0xFF, static_cast<std::size_t>(whole));
    column += whole * 8;
  }
  for (; column < to; ++column) bits[column / 8] |= static_cast<std::uint8_t>(0x80 >> (column % 8));
}

void PageDots::fill(double x, double y, double width, double height) {
  if (across_ <= 0 || width <= 0 || height <= 0) return;
  const int first_column = nearest(x * across_ / kUnitsPerInch);
  // Both edges are rounded from their own positions, not from a rounded width, so rectangles that
  // touch on paper also meet in dots. At 300 dots per inch, a dot being 24 units, a width of 5 at
  // x 0 rounds to nothing and is widened to one dot.
  const int last_column = std::max(first_column + 1, nearest((x + width) * across_ / kUnitsPerInch));
  const int first_row = nearest(y * down_ / kUnitsPerInch);
  const int last_row = std::max(first_row + 1, nearest((y + height) * down_ / kUnitsPerInch));
  for (int row = std::max(0, first_row); row < std::min(rows(), last_row); ++row)
    set_run(row, first_column, last_column - first_column);
}

void PageDots::erase(double x, double y, double width, double height) {
  if (across_ <= 0 || blank() || width <= 0 || height <= 0) return;
  const int from = std::max(0, static_cast<int>(std::lround(x * across_ / kUnitsPerInch)));
  // Unlike fill, there is no least width here: a rectangle whose edges round to the same column
  // clears nothing.
  const int to = std::min(columns_, static_cast<int>(std::lround((x + width) * across_ / kUnitsPerInch)));
  const int first_row = std::max(0, static_cast<int>(std::lround(y * down_ / kUnitsPerInch)));
  const int last_row = std::min(rows(), static_cast<int>(std::lround((y + height) * down_ / kUnitsPerInch)));
  for (int row = first_row; row < last_row; ++row) {
    std::vector<std::uint8_t>& bits = rows_[static_cast<std::size_t>(row)];
    // A row without storage has nothing to clear. One whose last dot is cleared keeps its bytes
    // and still counts as set.
    if (bits.empty()) continue;
    for (int column = from; column < to; ++column)
      bits[static_cast<std::size_t>(column / 8)] &= static_cast<std::uint8_t>(~(0x80 >> (column % 8)));
  }
}

const std::uint8_t* PageDots::row(int index) const {
  if (index < 0 || index >= rows()) return nullptr;
  const std::vector<std::uint8_t>& bits = rows_[static_cast<std::size_t>(index)];
  return bits.empty() ? nullptr : bits.data();
}

void PageDots::clear() {
  if (set_rows_ > 0)
    for (std::vector<std::uint8_t>& row : rows_) std::vector<std::uint8_t>().swap(row);
  set_rows_ = 0;
}

std::size_t PageDots::held_bytes() const {
  return rows_.capacity() * sizeof(std::vector<std::uint8_t>) +
         static_cast<std::size_t>(set_rows_) * static_cast<std::size_t>((columns_ + 7) / 8);
}

}  // namespace bv::render
