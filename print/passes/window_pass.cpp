#include "print/passes/window_pass.h"

#include "common/char_classes.h"
#include "common/char_translation.h"
#include "common/form_codes.h"
#include "common/printer_bytes.h"
#include "common/units.h"
#include "print/passes/grid_cell.h"

namespace bv::print {

namespace {

constexpr long kMinimumWidth = 10;  // less than this left and no character fits

// A window starts on its anchor row when its anchor column lies in the strip.
// Windows whose text begins with a control byte are printed by the laser path
// only: the index holds none of them.
void start_windows(const JobSetup& job, int r, const Strip& strip, JobProgress& progress) {
  for (const int k : job.passes.windows_on(r)) {
    const Window& w = job.form.window(k);
    long& next = progress.window[static_cast<std::size_t>(k)];
    if (next != 0) continue;
    if (w.column < strip.first_column || w.column > strip.first_column + strip.width) continue;
    next = 1;
    progress.started_windows.add(k);
  }
}

// Where the next line starts when the character at position does not fit on
// the line that starts at first: after the line's last break byte (which ends
// the line), or at position itself when there is none.
long break_before(const Bytes& text, long first, long position) {
  long i = position;
  while (i > first && !in_break_set(at(text, i))) --i;
  if (i > first) return i + 1;
  // A character wider than the whole window still gets a line of its own,
  // so the window moves on.
  return position > first ? position : first + 1;
}

// Moved to the window's column, in the window's attribute (type 7 adds pair
// 11, closed after the window's last line of the row).
void send_window_line(const JobSetup& job, const Strip& strip, long column, int attribute, bool second_attribute,
                      Bytes line, PrintPath path, OutputChannel& out) {
  const Driver& driver = job.driver();
  out.send(driver.pair_start(ControlPair::HeadMove));
  out.send(blanks(column - strip.first_column));
  out.send(driver.pair_end(ControlPair::HeadMove));
  out.send(driver.pair_start(attribute_pair(attribute)));
  if (second_attribute) out.send(driver.pair_start(ControlPair::SecondAttribute));
  if (!line.empty() && static_cast<std::uint8_t>(line.back()) == window_code::kLineBreak) line.pop_back();
  line = path == PrintPath::Character
             ? prefix_control_bytes(job.tables(), translate_national_char_path(job.tables(), line))
             : translate_national_dot_path(job.tables(), line);
  out.send(line);
  out.send(Bytes{printer_bytes::kCr});
  out.send(driver.pair_end(attribute_pair(attribute)));
}

void print_window(const JobSetup& job, int k, int r, const Strip& strip, PrintPath path, OutputChannel& out,
                  JobProgress& progress) {
  const Window& window = job.form.window(k);
  long& next = progress.window[static_cast<std::size_t>(k)];
  const Bytes& text = window.text;
  int attribute = window.type;
  bool second_attribute = false;  // a type-7 window line is being printed
  const long column = window.column;

  if (path == PrintPath::DotMatrix) progress.kind7.before_output(job.kind(), out);
  const long edge = (path == PrintPath::DotMatrix && attribute == kSecondAttributeWindow)
                        ? window_right_edge_to_box_line(job.form, r, column)
                        : window_right_edge(job.form, r, column);
  long available = (edge - column) * kDotsPerColumn;
  // Past the national letters are shading, box lines and blocks: the
  // window's bottom border.
  if (grid_cell(job.form, r, column) > cp437::kLastNational) {
    next = 0;
    return;
  }
  const long end = window_text_end(text);
  const long first = next;
  long i = first - 1;
  std::uint8_t ch = 0;
  while (next != 0 && available >= kMinimumWidth) {
    if (attribute == kSecondAttributeWindow) {
      attribute = 1;
      second_attribute = true;
    }
    ++i;
    long width = 0;
    if (i <= end) {
      ch = at(text, i);
      width = job.driver().char_width(attribute, ch);
    }
    available -= width;
    if (available >= kMinimumWidth && i <= end && ch != window_code::kLineBreak) continue;

    if (available < kMinimumWidth)
      i = break_before(text, first, i);
    else
      available = 0;
    send_window_line(job, strip, column, attribute, second_attribute, mid(text, first, i - 1), path, out);
    if (ch == window_code::kLineBreak) ++i;
    next = i <= end ? i : 0;
  }
  if (second_attribute) out.send(job.driver().pair_end(ControlPair::SecondAttribute));
}

}  // namespace

void window_pass(const JobSetup& job, int r, const Strip& strip, PrintPath path, OutputChannel& out,
                 JobProgress& progress) {
  start_windows(job, r, strip, progress);
  progress.started_windows.for_each_printing(progress.window,
                                             [&](int k) { print_window(job, k, r, strip, path, out, progress); });
}

long window_right_edge(const FormModel& form, int r, long anchor_column) {
  long e = anchor_column;
  for (;;) {
    if (e >= kGridColumns) return e;
    const std::uint8_t b = grid_cell(form, r, e);
    if (!is_window_room(b)) return e;
    ++e;
  }
}

long window_right_edge_to_box_line(const FormModel& form, int r, long anchor_column) {
  long e = anchor_column + 1;
  for (; e < kGridColumns; ++e) {
    const std::uint8_t b = grid_cell(form, r, e);
    if ((b >= 16 && b <= 31) || cp437::is_box_line(b) || b == cp437::kFullBlock) break;
  }
  return e < kGridColumns ? e : kGridColumns;
}

long window_text_end(const Bytes& text) {
  long n = static_cast<long>(text.size());
  while (n > 1 && (at(text, n) == ' ' || at(text, n) == 0)) --n;
  return n;
}

}  // namespace bv::print
