#pragma once
// The emulated text screen: video memory with display pages, the BIOS data
// area words that the machine-level routines read, the cursor, teletype output
// in the current colours and the BIOS scroll window.
//
// Video memory is a byte array as on the PC: each cell is a character byte
// followed by an attribute byte, rows of 80 cells. A colour adapter has 32 KB
// at segment B800h holding several pages; a monochrome adapter has 4 KB at
// B000h and one page. Only the active display page is shown.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

enum class Adapter { Colour, Mono };

class TextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr std::uint16_t kColourCrtc = 0x3D4;
  static constexpr std::uint16_t kMonoCrtc = 0x3B4;

  // rows is 25, 43, 50 or 60; anything else gives 25.
  explicit TextScreen(int rows = 25, Adapter adapter = Adapter::Colour);

  int rows() const { return rows_; }
  Adapter adapter() const { return adapter_; }

  // BIOS data area: column count (0040:004A), page length in bytes
  // (0040:004C), CRT controller port (0040:0063).
  std::uint8_t bios_columns() const { return kColumns; }
  std::uint16_t bios_page_length() const { return page_length_; }
  std::uint16_t bios_crtc_port() const { return adapter_ == Adapter::Mono ? kMonoCrtc : kColourCrtc; }

  // Raw video memory of the adapter's segment. Writes outside it are dropped.
  std::size_t video_size() const { return memory_.size(); }
  std::uint8_t peek(std::size_t offset) const;
  void poke(std::size_t offset, std::uint8_t value);

  // Cells of a page, rows and columns from 0. Out-of-range cells read as a
  // blank in attribute 07h and are not written.
  std::uint8_t char_at(int page, int row, int col) const;
  std::uint8_t attr_at(int page, int row, int col) const;
  void put(int page, int row, int col, std::uint8_t ch, std::uint8_t attr);
  void put_char(int page, int row, int col, std::uint8_t ch);  // attribute kept

  int active_page() const { return active_page_; }
  void set_active_page(int page);

  // Cursor of the active page, rows and columns from 0.
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }
  void set_cursor(int row, int col);
  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor_visible(bool visible);

  // Colours used by teletype output (the run time's COLOR statement).
  std::uint8_t text_attr() const { return text_attr_; }
  void set_text_attr(std::uint8_t attr) { text_attr_ = attr; }

  // Teletype output at the cursor in the current colours: CR returns to
  // column 0, LF moves down, BEL is ignored here (tones are the speaker's).
  // A character in the last column leaves the cursor there and the next
  // character wraps, so a full 80-column line on the bottom row does not
  // scroll the screen; a line end below the bottom row scrolls it up.
  void print(const std::string& text);
  void print_char(std::uint8_t ch);
  void new_line();

  // BIOS scroll window (functions 06h/07h), rows and columns from 0; lines 0
  // clears the window to blanks in attr.
  enum class Scroll { Up, Down };
  void scroll_window(Scroll direction, int lines, std::uint8_t attr, int top, int left, int bottom, int right);

  // Clears the whole active page to blanks in attr and homes the cursor (CLS).
  void clear(std::uint8_t attr);

  // Bumped on every change that can alter what is shown, so presenters and the
  // screen log can skip unchanged screens cheaply.
  std::uint64_t generation() const { return generation_; }

 private:
  std::size_t cell_offset(int page, int row, int col) const;
  bool in_range(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < kColumns; }

  int rows_;
  Adapter adapter_;
  std::uint16_t page_length_;
  std::vector<std::uint8_t> memory_;
  int active_page_ = 0;
  int cursor_row_ = 0;
  int cursor_col_ = 0;
  bool cursor_visible_ = true;
  bool wrap_pending_ = false;
  std::uint8_t text_attr_ = 0x07;
  std::uint64_t generation_ = 0;
};

}  // namespace host
