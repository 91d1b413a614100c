#include "host/terminal_display.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <vector>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

#include "host/cp437.h"
#include "host/private/terminal_restore.h"

namespace host {

namespace {

// The PC numbers its eight base colours blue-first (1 blue, 4 red); curses
// numbers them red-first.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// How the sixteen PC colours reach the terminal.
enum class Palette {
  Sixteen,  // bright colours directly, one pair per foreground and background
  Eight,    // base colours, bright foregrounds in bold
  None,     // no colour: reverse video for coloured backgrounds
};

// Attribute byte: bits 0-3 foreground, 4-6 background, 7 blink.
struct CellStyle {
  attr_t attrs = A_NORMAL;
  short pair = 0;
};

class ColourTable {
 public:
  ColourTable() {
    if (!has_colors() || start_color() == ERR) return;
    if (COLORS >= 16 && COLOR_PAIRS > 128) {
      palette_ = Palette::Sixteen;
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg)
          init_pair(sixteen_pair(fg, bg), static_cast<short>(kCursesColour[fg & 7] + (fg & 8)), kCursesColour[bg]);
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      palette_ = Palette::Eight;
      // Pair 0 cannot be redefined; it is made light grey on black, the one
      // combination that maps to it.
      assume_default_colors(COLOR_WHITE, COLOR_BLACK);
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 8; ++fg)
          if (short p = eight_pair(fg, bg); p != 0) init_pair(p, kCursesColour[fg], kCursesColour[bg]);
    }
  }

  CellStyle style(std::uint8_t attr) const {
    const int fg = attr & 15;
    const int bg = (attr >> 4) & 7;
    CellStyle s;
    if (attr & 0x80) s.attrs |= A_BLINK;
    switch (palette_) {
      case Palette::Sixteen: s.pair = sixteen_pair(fg, bg); break;
      case Palette::Eight:
        s.pair = eight_pair(fg & 7, bg);
        if (fg & 8) s.attrs |= A_BOLD;
        break;
      case Palette::None:
        if (bg != 0) s.attrs |= A_REVERSE;
        if (fg & 8) s.attrs |= A_BOLD;
        break;
    }
    return s;
  }

 private:
  static short sixteen_pair(int fg, int bg) { return static_cast<short>(1 + bg * 16 + fg); }
  static short eight_pair(int fg, int bg) { return static_cast<short>((bg * 8 + fg) ^ 7); }
  Palette palette_ = Palette::None;
};

// A terminfo string, or empty when the terminal has none.
std::string capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

// ncursesw needs a character set that can show the glyphs. An unset locale
// ("C") most often means a UTF-8 terminal nobody configured, so UTF-8 is
// taken then; any other locale is the user's and is kept. Only the character
// type is set: number formatting stays as the programs expect it.
void choose_character_set() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (std::strcmp(codeset, "ANSI_X3.4-1968") == 0 || std::strcmp(codeset, "ASCII") == 0)
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

constexpr std::uint32_t kNotShown = ~std::uint32_t{0};

class TerminalDisplay final : public Display {
 public:
  TerminalDisplay(SCREEN* terminal, int restore_handle) : terminal_(terminal), restore_handle_(restore_handle) {
    // The keyboard reads standard input itself: curses must neither look at
    // it during updates nor translate line ends.
    typeahead(-1);
    nonl();
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    std::string reset = capability("sgr0") + capability("cnorm");
    std::string leave_full_screen = capability("rmcup");
    reset += leave_full_screen.empty() ? std::string("\r\n") : leave_full_screen;
    terminal_restore::arm_reset_bytes(reset);
  }
  ~TerminalDisplay() override { restore(); }
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  void present(const TextScreen& screen) override;
  void restore() override;

 private:
  bool follow_terminal_size();
  void paint_cells(const TextScreen& screen);
  void place_cursor(const TextScreen& screen);

  SCREEN* terminal_;
  int restore_handle_;
  ColourTable colours_;
  std::vector<std::uint32_t> shown_;  // character << 8 | attribute per cell as last presented
  int shown_rows_ = 0;
  std::uint64_t shown_generation_ = ~std::uint64_t{0};
  int shown_cursor_row_ = -1;
  int shown_cursor_col_ = -1;
  int cursor_state_ = -1;  // curs_set value last asked for
  bool ended_ = false;
};

// The terminal may have been resized since the last presentation; curses is
// told and everything is painted again.
bool TerminalDisplay::follow_terminal_size() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return false;
  if (ws.ws_row == LINES && ws.ws_col == COLS) return false;
  resizeterm(ws.ws_row, ws.ws_col);
  // The terminal may have moved or dropped what it showed: everything is
  // sent again, whatever curses believes is there.
  clearok(curscr, TRUE);
  std::fill(shown_.begin(), shown_.end(), kNotShown);
  return true;
}

void TerminalDisplay::paint_cells(const TextScreen& screen) {
  if (shown_rows_ != screen.rows()) {
    shown_rows_ = screen.rows();
    shown_.assign(static_cast<std::size_t>(shown_rows_) * TextScreen::kColumns, kNotShown);
  }
  const int page = screen.active_page();
  const int rows = std::min(screen.rows(), LINES);
  const int cols = std::min(TextScreen::kColumns, COLS);
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      const std::uint8_t ch = screen.char_at(page, row, col);
      const std::uint8_t attr = screen.attr_at(page, row, col);
      const std::uint32_t cell = std::uint32_t{ch} << 8 | attr;
      std::uint32_t& shown =
          shown_[static_cast<std::size_t>(row) * TextScreen::kColumns + static_cast<std::size_t>(col)];
      if (shown == cell) continue;
      shown = cell;
      const wchar_t glyph[2] = {static_cast<wchar_t>(ch == 0 ? U' ' : cp437_to_unicode(ch)), L'\0'};
      const CellStyle style = colours_.style(attr);
      cchar_t c{};
      setcchar(&c, glyph, style.attrs, style.pair, nullptr);
      mvadd_wch(row, col, &c);  // the bottom-right cell reports ERR yet is written
    }
  }
}

void TerminalDisplay::place_cursor(const TextScreen& screen) {
  const int row = screen.cursor_row();
  const int col = screen.cursor_col();
  const bool on_screen = screen.cursor_visible() && row >= 0 && row < std::min(screen.rows(), LINES) && col >= 0 &&
                         col < std::min(TextScreen::kColumns, COLS);
  const int wanted = on_screen ? 1 : 0;
  if (wanted != cursor_state_) {
    curs_set(wanted);
    cursor_state_ = wanted;
  }
  if (on_screen) move(row, col);
  shown_cursor_row_ = screen.cursor_visible() ? row : -1;
  shown_cursor_col_ = col;
}

void TerminalDisplay::present(const TextScreen& screen) {
  if (ended_) return;
  set_term(terminal_);
  const bool resized = follow_terminal_size();
  const int cursor_row = screen.cursor_visible() ? screen.cursor_row() : -1;
  if (!resized && screen.generation() == shown_generation_ && screen.rows() == shown_rows_ &&
      cursor_row == shown_cursor_row_ && screen.cursor_col() == shown_cursor_col_)
    return;
  shown_generation_ = screen.generation();
  paint_cells(screen);
  place_cursor(screen);
  refresh();
}

void TerminalDisplay::restore() {
  if (ended_) return;
  ended_ = true;
  set_term(terminal_);
  // After restore_terminal_now the terminal is back already; curses must not
  // send its leaving sequences a second time over what was written since.
  if (terminal_restore::disarm_reset_bytes()) {
    // When the keyboard changed the terminal after us and is still there,
    // its modes stay in force: curses is told they are the ones to leave.
    if (!terminal_restore::is_topmost(restore_handle_)) def_shell_mode();
    curs_set(1);
    endwin();
  }
  terminal_restore::forget_modes(restore_handle_, terminal_restore::PutBack::Yes);
  delscreen(terminal_);
  terminal_ = nullptr;
}

}  // namespace

std::unique_ptr<Display> make_terminal_display() {
  if (!isatty(STDOUT_FILENO)) return nullptr;
  choose_character_set();
  const int restore_handle = terminal_restore::remember_modes(STDOUT_FILENO);
  SCREEN* terminal = newterm(nullptr, stdout, stdin);
  if (terminal == nullptr) {
    terminal_restore::forget_modes(restore_handle, terminal_restore::PutBack::Yes);
    return nullptr;
  }
  set_term(terminal);
  return std::make_unique<TerminalDisplay>(terminal, restore_handle);
}

std::optional<int> terminal_rows() {
  winsize ws{};
  if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0) return std::nullopt;
  return ws.ws_row;
}

}  // namespace host
