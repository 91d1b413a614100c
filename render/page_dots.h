#pragma once
// The dots of a sheet: bit images, raster graphics and downloaded soft-font
// characters, set into the rows of one bitmap of the whole sheet at the
// printer's own resolution (600 dots per inch for the laser printer, 720 x
// 216 for a 9-pin head, 720 x 360 for a 24-pin one), one bit a dot, the
// leftmost dot in the most significant bit. Memory follows the sheet's size,
// never the number of dots a stream sends: a row takes its bytes when its
// first dot is set (a letter sheet at 600 dots per inch holds at most
// 4.2 MB), a photo page draws whole. The PDF takes the rows in bands as
// image masks; a pixel page has them stamped into its buffer row by row.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bv::render {

class PageDots {
 public:
  // A blank bitmap of a sheet of `width` x `height` page units at
  // `across` x `down` dots per inch (a bitmap of no size before this).
  void start(double width, double height, int across, int down);
  int across() const { return across_; }  // dots per inch
  int down() const { return down_; }
  int columns() const { return columns_; }
  int rows() const { return static_cast<int>(rows_.size()); }
  double dot_width() const;  // page units
  double dot_height() const;
  // The dot column and row a position on the sheet (page units) falls on.
  int column_at(double x) const;
  int row_at(double y) const;

  // Sets the dots of the rectangle (page units; its edges fall on whole
  // dots, and it is at least one dot wide and high).
  void fill(double x, double y, double width, double height);
  // Clears them: a white rectangle printed over what was there.
  void erase(double x, double y, double width, double height);
  // Sets dots [first, first + count) of one row; what is off the sheet is left out.
  void set_run(int row, int first, int count);
  void set(int row, int column) { set_run(row, column, 1); }

  bool blank() const { return set_rows_ == 0; }
  // A row's bytes ((columns + 7) / 8), or null for a row without dots.
  const std::uint8_t* row(int index) const;
  // Every row blank again, its memory released.
  void clear();
  std::size_t held_bytes() const;

 private:
  std::uint8_t* writable_row(int index);

  int across_ = 0;
  int down_ = 0;
  int columns_ = 0;
  std::vector<std::vector<std::uint8_t>> rows_;
  int set_rows_ = 0;
};

// Calls `run(first, count)` for every run of set dots in a row of packed
// bits, passing over clear and full bytes whole.
template <typename Run>
void for_each_run(const std::uint8_t* bits, int columns, Run run) {
  const auto is_set = [bits](int column) { return (bits[column / 8] & (0x80 >> (column % 8))) != 0; };
  int column = 0;
  while (column < columns) {
    while (column < columns) {
      if (column % 8 == 0 && bits[column / 8] == 0)
        column += 8;
      else if (!is_set(column))
        ++column;
      else
        break;
    }
    if (column >= columns) return;
    int end = column;
    while (end < columns) {
      if (end % 8 == 0 && bits[end / 8] == 0xFF)
        end += 8;
      else if (is_set(end))
        ++end;
      else
        break;
    }
    end = end < columns ? end : columns;
    run(column, end - column);
    column = end;
  }
}

}  // namespace bv::render
