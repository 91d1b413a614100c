// Text windows on the character and dot-matrix paths: a window starts on its
// anchor row and prints one line per grid row, word-wrapped by the printer's
// proportional widths over the blank cells right of its anchor, until its
// text is used up or its anchor column meets the window's bottom border.
#include "print/private/pass_common.h"

namespace bv::print {

namespace {

constexpr char kCr = '\r';
constexpr std::uint8_t kLineBreak = 0x19;
constexpr long kUnitsPerColumn = 30;
constexpr long kMinimumWidth = 10;  // less than this left and no character fits
constexpr std::uint8_t kLastTextByte = 0xAF;  // above: box, shading, upper half

bool is_window_type(int type) { return type >= 1 && type <= 7; }

// Windows whose text begins with a control byte are printed by the laser
// path only.
void start_windows(PrintRun& run, int r, const Strip& strip) {
  for (int k = 0; k < kWindowCount; ++k) {
    const Window& w = run.form.window(k);
    long& progress = run.window_progress[static_cast<std::size_t>(k)];
    if (progress != 0 || !is_window_type(w.type) || w.text.empty() || at(w.text, 1) < 0x20) continue;
    if (w.row != r || w.column < strip.s || w.column > strip.s + strip.c) continue;
    progress = 1;
  }
}

// The window reaches right over blanks, shading and its anchor.
long right_edge(const PrintRun& run, int r, long x) {
  long e = x;
  for (;;) {
    if (e >= kGridColumns) return e;
    const std::uint8_t b = detail::cell(run, r, e);
    if (b != ' ' && b != 176 && b != 177 && b != 178 && b != 0x7F) return e;
    ++e;
  }
}

// Type 7 windows on dot-matrix printers reach to the next vertical box line.
long right_edge_to_box_line(const PrintRun& run, int r, long x) {
  long e = x + 1;
  for (; e < kGridColumns; ++e) {
    const std::uint8_t b = detail::cell(run, r, e);
    if ((b >= 16 && b <= 31) || (b >= 0xB3 && b <= 0xDB)) break;
  }
  return e < kGridColumns ? e : kGridColumns;
}

// Text end: trailing blanks and 00h bytes do not count, but at least 1.
long text_end(const Bytes& text) {
  long n = static_cast<long>(text.size());
  while (n > 1 && (at(text, n) == ' ' || at(text, n) == 0)) --n;
  return n;
}

// Where the next line starts when the character at i0 does not fit on the
// line that starts at p: after the line's last break byte (which ends the
// line), or at i0 itself when there is none.
long break_before(const Bytes& text, long p, long i0) {
  long i = i0;
  while (i > p && !detail::in_break_set(at(text, i))) --i;
  if (i > p) return i + 1;
  // A character wider than the whole window still gets a line of its own,
  // so the window moves on.
  return i0 > p ? i0 : p + 1;
}

// Moved to the window's column, in the window's attribute (type 7 adds pair
// 11, closed after the window's last line of the row).
void send_window_line(PrintRun& run, const Strip& strip, long x, int a, Bytes line, PrintPath path) {
  send(run, run.driver.pair_start(ControlPair::HeadMove));
  send(run, blanks(x - strip.s));
  send(run, run.driver.pair_end(ControlPair::HeadMove));
  send(run, run.driver.pair_start(attribute_pair(a)));
  if (run.type7_flag) send(run, run.driver.pair_start(ControlPair::SecondAttribute));
  if (!line.empty() && static_cast<std::uint8_t>(line.back()) == kLineBreak) line.pop_back();
  line = path == PrintPath::Character
             ? prefix_control_bytes(run.tables, translate_national_char_path(run.tables, line))
             : translate_national_dot_path(run.tables, line);
  send(run, line);
  send(run, Bytes(1, kCr));
  send(run, run.driver.pair_end(attribute_pair(a)));
}

void print_window(PrintRun& run, int k, int r, const Strip& strip, PrintPath path) {
  const Window& w = run.form.window(k);
  long& progress = run.window_progress[static_cast<std::size_t>(k)];
  const Bytes& text = w.text;
  int a = w.type;
  const long x = w.column;

  detail::kind7_before_output(run, path);
  const long e = (path == PrintPath::DotMatrix && a == 7) ? right_edge_to_box_line(run, r, x) : right_edge(run, r, x);
  long available = (e - x) * kUnitsPerColumn;
  if (detail::cell(run, r, x) > kLastTextByte) {
    progress = 0;
    return;
  }
  const long n = text_end(text);
  const long p = progress;
  long i = p - 1;
  std::uint8_t ch = 0;
  while (progress != 0 && available >= kMinimumWidth) {
    if (a == 7) {
      a = 1;
      run.type7_flag = true;
    }
    ++i;
    long width = 0;
    if (i <= n) {
      ch = at(text, i);
      width = run.driver.char_width(a, ch);
    }
    available -= width;
    if (available >= kMinimumWidth && i <= n && ch != kLineBreak) continue;

    if (available < kMinimumWidth)
      i = break_before(text, p, i);
    else
      available = 0;
    send_window_line(run, strip, x, a, mid(text, p, i - 1), path);
    if (ch == kLineBreak) ++i;
    progress = i <= n ? i : 0;
  }
  if (run.type7_flag) {
    send(run, run.driver.pair_end(ControlPair::SecondAttribute));
    run.type7_flag = false;
  }
}

}  // namespace

void window_pass(PrintRun& run, int r, const Strip& strip, PrintPath path) {
  start_windows(run, r, strip);
  for (int k = 0; k < kWindowCount; ++k) {
    long& progress = run.window_progress[static_cast<std::size_t>(k)];
    if (progress > 0 && is_window_type(run.form.window(k).type)) print_window(run, k, r, strip, path);
  }
}

}  // namespace bv::print
