/*
 * Keeps the screen as raw character and attribute bytes and builds everything else on them. Cell
 * writes, printing, scrolling and clearing all end in poke(), which checks the bounds and raises
 * generation_ only when a byte really changes. Printing and scrolling work on the active page, and
 * the cursor position is shared by all pages. wrap_pending_ carries a delayed line wrap from one
 * printed character to the next.
 */
#include "host/text_screen.h"

#include <algorithm>

namespace host {

namespace {

// The BIOS keeps the page length of the 25-row mode at 4096 bytes and, in the
// taller modes, rows x 160 plus 256; the screen-rows routine depends on that.
std::uint16_t page_length_for(int rows) { return rows == 25 ? 4096 : static_cast<std::uint16_t>(rows * 160 + 256); }

int valid_rows(int rows) { return (rows == 43 || rows == 50 || rows == 60) ? rows : 25; }

}  // namespace

// page_length_ is worked out from rows_ after its correction, which relies on rows_ being declared
// first. 50 rows give 50 x 160 + 256 = 8256 bytes.
TextScreen::TextScreen(int rows, Adapter adapter)
    : rows_(valid_rows(rows)),
      adapter_(adapter),
      page_length_(page_length_for(rows_)),
      memory_(adapter == Adapter::Mono ? 0x1000 : 0x8000) {
  for (std::size_t i = 0; i < memory_.size(); i += 2) {
    memory_[i] = ' ';
    memory_[i + 1] = 0x07;
  }
}

std::uint8_t TextScreen::peek(std::size_t offset) const { return offset < memory_.size() ? memory_[offset] : 0; }

void TextScreen::poke(std::size_t offset, std::uint8_t value) {
  if (offset >= memory_.size() || memory_[offset] == value) return;
  memory_[offset] = value;
  ++generation_;
}

// In the 25-row colour mode page 1, row 2, column 3 lies at 4096 + (2 x 80 + 3) x 2 = 4422. The
// monochrome adapter ignores the page number, so every page is the same memory.
std::size_t TextScreen::cell_offset(int page, int row, int col) const {
  std::size_t base = adapter_ == Adapter::Mono ? 0 : static_cast<std::size_t>(page) * page_length_;
  return base + (static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(col)) * 2;
}

std::uint8_t TextScreen::char_at(int page, int row, int col) const {
  if (!in_range(row, col) || page < 0) return ' ';
  std::size_t o = cell_offset(page, row, col);
  // A page beyond the end of memory passes the row and column check and is caught here.
  return o + 1 < memory_.size() ? memory_[o] : ' ';
}

std::uint8_t TextScreen::attr_at(int page, int row, int col) const {
  if (!in_range(row, col) || page < 0) return 0x07;
  std::size_t o = cell_offset(page, row, col);
  return o + 1 < memory_.size() ? memory_[o + 1] : 0x07;
}

void TextScreen::put(int page, int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (!in_range(row, col) || page < 0) return;
  std::size_t o = cell_offset(page, row, col);
  poke(o, ch);
  poke(o + 1, attr);
}

void TextScreen::put_char(int page, int row, int col, std::uint8_t ch) {
  if (!in_range(row, col) || page < 0) return;
  poke(cell_offset(page, row, col), ch);
}

void TextScreen::set_active_page(int page) {
  if (page < 0 || page == active_page_) return;
  active_page_ = page;
  ++generation_;
}

void TextScreen::set_cursor(int row, int col) {
  // Cleared even when the position stays the same; otherwise the next character would wrap away
  // from the place just asked for.
  wrap_pending_ = false;
  row = std::clamp(row, 0, rows_ - 1);
  col = std::clamp(col, 0, kColumns - 1);
  if (row == cursor_row_ && col == cursor_col_) return;
  cursor_row_ = row;
  cursor_col_ = col;
  ++generation_;
}

void TextScreen::set_cursor_visible(bool visible) {
  if (visible == cursor_visible_) return;
  cursor_visible_ = visible;
  ++generation_;
}

void TextScreen::new_line() {
  wrap_pending_ = false;
  cursor_col_ = 0;
  if (cursor_row_ + 1 >= rows_) {
    scroll_window(Scroll::Up, 1, text_attr_, 0, 0, rows_ - 1, kColumns - 1);
  } else {
    ++cursor_row_;
  }
  ++generation_;
}

void TextScreen::print_char(std::uint8_t ch) {
  switch (ch) {
    case '\r':
      // Dropping the pending wrap keeps CR on the row just filled, so an 80-character line
      // followed by CR LF moves down one row, not two.
      wrap_pending_ = false;
      cursor_col_ = 0;
      ++generation_;
      return;
    case '\n': new_line(); return;
    case 7: return;
    default: break;
  }
  // The wrap put off by the character in column 79 happens now, before this one is stored, and may
  // scroll the screen.
  if (wrap_pending_) new_line();
  put(active_page_, cursor_row_, cursor_col_, ch, text_attr_);
  if (cursor_col_ + 1 >= kColumns)
    wrap_pending_ = true;
  else
    ++cursor_col_;
  ++generation_;
}

void TextScreen::print(const std::string& text) {
  for (unsigned char c : text) print_char(c);
}

void TextScreen::scroll_window(Scroll direction, int lines, std::uint8_t attr, int top, int left, int bottom,
                               int right) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, rows_ - 1);
  right = std::min(right, kColumns - 1);
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  // With lines equal to the height both copy loops below run zero times and every row is blanked.
  if (lines <= 0 || lines >= height) lines = height;
  const int page = active_page_;
  auto copy_row = [&](int from, int to) {
    for (int c = left; c <= right; ++c) put(page, to, c, char_at(page, from, c), attr_at(page, from, c));
  };
  auto blank_row = [&](int row) {
    for (int c = left; c <= right; ++c) put(page, row, c, ' ', attr);
  };
  if (direction == Scroll::Up) {
    // Copying runs from the top down so that each row is read before it is overwritten. For rows 0
    // to 4 and 2 lines, rows 2 to 4 move to 0 to 2, then rows 3 and 4 are blanked.
    for (int r = top; r <= bottom - lines; ++r) copy_row(r + lines, r);
    for (int r = bottom - lines + 1; r <= bottom; ++r) blank_row(r);
  } else {
    // Moving down needs the opposite order, from the bottom up, for the same reason.
    for (int r = bottom; r >= top + lines; --r) copy_row(r - lines, r);
    for (int r = top; r < top + lines; ++r) blank_row(r);
  }
}

void TextScreen::clear(std::uint8_t attr) {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < kColumns; ++c) put(active_page_, r, c, ' ', attr);
  // Also drops a pending wrap, so the next character lands in the top left cell.
  set_cursor(0, 0);
}

}  // namespace host
