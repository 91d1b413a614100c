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
void start_windows(const JobSetup& job, int row, const Strip& strip, JobProgress& progress) {
  for (const int number : job.passes.windows_on(row)) {
    const Window& window = job.form.window(number);
    long& next = progress.window.at(number);
    if (next != 0) continue;
    if (window.column < strip.first_column || window.column > strip.first_column + strip.width) continue;
    next = 1;
    progress.started_windows.add(number);
  }
}

// Where the next line starts when the character at position does not fit on
// the line that starts at first: after the line's last break byte (which ends
// the line), or at position itself when there is none.
long break_before(const Bytes& text, long first, long position) {
  long last = position;
  while (last > first && !in_break_set(at(text, last))) --last;
  if (last > first) return last + 1;
  // A character wider than the whole window still gets a line of its own,
  // so the window moves on.
  return position > first ? position : first + 1;
}

// Moved to the window's column, in the window's attribute (type 7 adds pair
// 11, closed after the window's last line of the row).
void window_line(const JobSetup& job, const Strip& strip, long column, int attribute, bool second_attribute, Bytes line,
                 PrintPath path, std::vector<Bytes>& pieces) {
  const Driver& driver = job.driver();
  pieces.push_back(driver.pair_start(ControlPair::HeadMove));
  pieces.push_back(blanks(column - strip.first_column));
  pieces.push_back(driver.pair_end(ControlPair::HeadMove));
  pieces.push_back(driver.pair_start(attribute_pair(attribute)));
  if (second_attribute) pieces.push_back(driver.pair_start(ControlPair::SecondAttribute));
  if (!line.empty() && static_cast<std::uint8_t>(line.back()) == window_code::kLineBreak) line.pop_back();
  line = path == PrintPath::Character
             ? prefix_control_bytes(job.tables(), translate_national_char_path(job.tables(), line))
             : translate_national_dot_path(job.tables(), line);
  pieces.push_back(std::move(line));
  pieces.push_back(printer_bytes::kCrAlone);
  pieces.push_back(driver.pair_end(attribute_pair(attribute)));
}

// The lines of the window on the row from its position first: the window's
// line (or lines, after a line break) and where it goes on.
WindowLines window_lines(const JobSetup& job, int number, int row, const Strip& strip, PrintPath path, long first) {
  const Window& window = job.form.window(number);
  WindowLines lines;
  lines.next = first;
  long& next = lines.next;
  const Bytes& text = window.text;
  int attribute = window.type;
  bool second_attribute = false;  // a type-7 window line is being printed
  const long column = window.column;

  const long edge = (path == PrintPath::DotMatrix && attribute == kSecondAttributeWindow)
                        ? window_right_edge_to_box_line(job.form, row, column)
                        : window_right_edge(job.form, row, column);
  long available = (edge - column) * kDotsPerColumn;
  // Past the national letters are shading, box lines and blocks: the
  // window's bottom border.
  if (grid_cell(job.form, row, column) > cp437::kLastNational) {
    next = 0;
    return lines;
  }
  const long end = window_text_end(text);
  long position = first - 1;
  std::uint8_t ch = 0;
  while (next != 0 && available >= kMinimumWidth) {
    if (attribute == kSecondAttributeWindow) {
      attribute = 1;
      second_attribute = true;
    }
    ++position;
    long width = 0;
    if (position <= end) {
      ch = at(text, position);
      width = job.driver().char_width(attribute, ch);
    }
    available -= width;
    if (available >= kMinimumWidth && position <= end && ch != window_code::kLineBreak) continue;

    if (available < kMinimumWidth)
      position = break_before(text, first, position);
    else
      available = 0;
    window_line(job, strip, column, attribute, second_attribute, mid(text, first, position - 1), path, lines.pieces);
    if (ch == window_code::kLineBreak) ++position;
    next = position <= end ? position : 0;
  }
  if (second_attribute) lines.pieces.push_back(job.driver().pair_end(ControlPair::SecondAttribute));
  return lines;
}

// The window's lines are made once and sent again for every later form.
void print_window(const JobSetup& job, int number, int row, const Strip& strip, PrintPath path, OutputChannel& out,
                  JobProgress& progress) {
  long& next = progress.window.at(number);
  if (path == PrintPath::DotMatrix) progress.kind7.before_output(job.kind(), out);
  const Window& window = job.form.window(number);
  WindowLines& kept =
      progress.rows.window_lines[{number, row, strip.first_column, strip.width, next, static_cast<long>(path)}];
  if (kept.driver != &job.driver() || kept.revision != job.form.grid_revision() || kept.text != window.text) {
    kept = window_lines(job, number, row, strip, path, next);
    for (const Bytes& piece : kept.pieces) kept.merged.add(piece);
    kept.text = window.text;
    kept.revision = job.form.grid_revision();
    kept.driver = &job.driver();
  }
  if (!out.send_merged(kept.merged))
    for (const Bytes& piece : kept.pieces) out.send(piece);
  next = kept.next;
}

}  // namespace

void window_pass(const JobSetup& job, int row, const Strip& strip, PrintPath path, OutputChannel& out,
                 JobProgress& progress) {
  start_windows(job, row, strip, progress);
  progress.started_windows.for_each_printing(
      progress.window, [&](int number) { print_window(job, number, row, strip, path, out, progress); });
}

long window_right_edge(const FormModel& form, int row, long anchor_column) {
  long edge = anchor_column;
  for (;;) {
    if (edge >= kGridColumns) return edge;
    if (!is_window_room(grid_cell(form, row, edge))) return edge;
    ++edge;
  }
}

long window_right_edge_to_box_line(const FormModel& form, int row, long anchor_column) {
  long edge = anchor_column + 1;
  for (; edge < kGridColumns; ++edge) {
    const std::uint8_t cell = grid_cell(form, row, edge);
    if ((cell >= 16 && cell <= 31) || cp437::is_box_line(cell) || cell == cp437::kFullBlock) break;
  }
  return edge < kGridColumns ? edge : kGridColumns;
}

long window_text_end(const Bytes& text) {
  long end = static_cast<long>(text.size());
  while (end > 1 && (at(text, end) == ' ' || at(text, end) == 0)) --end;
  return end;
}

}  // namespace bv::print
