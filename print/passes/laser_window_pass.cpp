#include "print/passes/laser_window_pass.h"

#include <algorithm>
#include <cmath>

#include "common/char_classes.h"
#include "common/char_translation.h"
#include "common/form_codes.h"
#include "common/units.h"
#include "print/fixed_strings.h"
#include "print/passes/file_inclusion.h"
#include "print/passes/grid_cell.h"
#include "print/passes/laser_units.h"
#include "print/passes/window_pass.h"

namespace bv::print {

namespace {

constexpr long kType7Raise = 40;  // a type-7 window starts this many dots higher
constexpr long kSingleLineMargin = 13;
constexpr long kDoubleLineMargin = 11;

enum class Alignment { Left, Right, Justified };

// The room a box line takes beside the window's text.
long border_margin(std::uint8_t cell) {
  if (cell == cp437::kSingleVertical) return kSingleLineMargin;
  if (cell == cp437::kDoubleVertical) return kDoubleLineMargin;
  return 0;
}

// The margin from the box lines left of the anchor: a line right beside it,
// or a blank (or anchor) cell and then a line. Any other byte, or an anchor
// in column 1, gives no margin.
long left_margin(const FormModel& form, int row, long column, long units) {
  if (column <= 1) return 0;
  const std::uint8_t left = grid_cell(form, row, column - 1);
  if (left == cp437::kSingleVertical || left == cp437::kDoubleVertical) return border_margin(left);
  if (left != cp437::kBlank && left != kWindowAnchor) return 0;
  return units + (column > 2 ? border_margin(grid_cell(form, row, column - 2)) : 0);
}

bool is_blank_or_line_break(std::uint8_t byte) { return byte <= cp437::kBlank || byte == window_code::kLineBreak; }

// The line's height on the printer: kind 13 counts decipoints.
long line_height_units(PrinterKind kind, long dots) {
  if (kind != PrinterKind::LaserDecipoints) return dots;
  return round_half_even(static_cast<double>(dots) * kDecipointsPerColumn / kDotsPerColumn);
}

class LaserWindow {
 public:
  LaserWindow(const JobSetup& job, const Window& window, const Strip& strip, std::vector<Bytes>& pieces)
      : job_(job), driver_(job.driver()), text_(window.text), column_(window.column), pieces_(pieces) {
    units_ = units_per_column(job.kind());
    row_ = window.row;
    y_ = row_ * kDotsPerRow;
    x0_ = column_ - strip.first_column > 0 ? (column_ - strip.first_column - 1) * units_ : 0;
    margin_ = left_margin(job.form, row_, column_, units_);
    long edge = 0;
    if (window.type == kSecondAttributeWindow) {
      y_ -= kType7Raise;
      second_attribute_ = true;
      font_ = 1;
      edge = window_right_edge_to_box_line(job.form, row_, column_);
    } else {
      font_ = window.type;
      edge = window_right_edge(job.form, row_, column_);
    }
    margin_ -= border_margin(grid_cell(job.form, row_, edge));
    edge_ = edge;
    width_ = (edge - column_) * kDotsPerColumn;
    room_ = width_ - margin_;
    if (!text_.empty() && at(text_, 1) == window_code::kRightAligned) alignment_ = Alignment::Right;
    if (!text_.empty() && at(text_, 1) == window_code::kJustified) alignment_ = Alignment::Justified;
    if (alignment_ != Alignment::Left) {
      position_ = start_ = 2;
      room_ -= margin_;
    }
    end_ = window_text_end(text_);
  }

  void print() {
    send(vertical_position(driver_, row_));
    if (second_attribute_) send(driver_.pair_start(ControlPair::SecondAttribute));
    long available = room_;
    // A window with no room left on its row ends; an empty text has nothing
    // to print beyond its position.
    while (edge_ != column_ && position_ <= end_) {
      const std::uint8_t ch = at(text_, position_);
      available -= driver_.char_width(font_, ch);
      if (available < 0 || position_ == end_ || ch == window_code::kLineBreak) {
        print_line(available < 0);
        available = room_;
      } else {
        ++position_;
      }
    }
    if (second_attribute_) send(driver_.pair_end(ControlPair::SecondAttribute));
  }

 private:
  void send(std::string_view piece) { pieces_.emplace_back(piece); }

  // Where the line ends when the character at position did not fit: at the
  // last break byte or 19h before it, else just before it. A character wider
  // than the whole window is printed alone on its line, so the window moves
  // on.
  long line_end_before_overflow() const {
    long end = position_;
    while (end > start_ && !in_break_set(at(text_, end)) && at(text_, end) != window_code::kLineBreak) --end;
    if (end > start_) return end;
    return position_ > start_ ? position_ - 1 : start_;
  }

  void print_line(bool overflowed) {
    if (overflowed) position_ = line_end_before_overflow();
    Bytes line = mid(text_, start_, position_);
    while (!line.empty() && is_blank_or_line_break(static_cast<std::uint8_t>(line.back()))) line.pop_back();
    if (alignment_ != Alignment::Left) {
      const auto first =
          std::find_if(line.begin(), line.end(), [](char byte) { return !is_blank_or_line_break(byte); });
      line.erase(line.begin(), first);
    }
    long line_width = 0;
    for (char byte : line) line_width += driver_.char_width(font_, static_cast<std::uint8_t>(byte));

    const long room = width_ - margin_ - line_width;
    // A line wider than the window is placed at the window's left.
    send(horizontal_position(driver_, alignment_ == Alignment::Right ? x0_ + std::max(0L, room) : x0_));
    send(driver_.pair_start(attribute_pair(font_)));
    const Bytes translated = translate_national_char_path(job_.tables(), line);
    if (alignment_ == Alignment::Justified && position_ < end_)
      send(letter_spaced(driver_, translated, static_cast<long>(line.size()) - 1, room));
    else
      send(translated);
    send(driver_.pair_end(attribute_pair(font_)));
    const long height = driver_.line_height(font_);
    send(NumberedSequence(driver_, ControlPair::LineDown, line_height_units(job_.kind(), height)));

    ++position_;
    while (position_ <= end_ &&
           (at(text_, position_) == cp437::kBlank || at(text_, position_) == window_code::kLineBreak))
      ++position_;
    start_ = position_;
    y_ += height;
    row_ = static_cast<int>(round_half_even(static_cast<double>(y_) / kDotsPerRow + 0.25));
    edge_ = window_right_edge(job_.form, row_, column_);
    width_ = (edge_ - column_) * kDotsPerColumn;
  }

  const JobSetup& job_;
  const Driver& driver_;
  const Bytes& text_;
  const long column_;
  std::vector<Bytes>& pieces_;
  long units_ = kDotsPerColumn;
  int row_ = 1;
  long y_ = 0;   // dots from the top of the page
  long x0_ = 0;  // the window's left in printer units
  long margin_ = 0;
  long edge_ = 0;   // the right edge on the current row
  long width_ = 0;  // (edge - column) in dots: window widths count dots on every laser kind
  long room_ = 0;   // what a line may take
  int font_ = 1;
  bool second_attribute_ = false;
  Alignment alignment_ = Alignment::Left;
  long position_ = 1;  // the byte being measured
  long start_ = 1;     // the first byte of the line
  long end_ = 1;       // the text's end
};

}  // namespace

Bytes letter_spaced(const Driver& driver, const Bytes& translated, long gaps, long extra) {
  if (gaps <= 0 || extra < 0 || translated.empty()) return translated;
  const long each = extra / gaps;
  const long wider = extra % gaps;  // the last gaps take one unit more
  const long length = static_cast<long>(translated.size());
  Bytes spaced(1, translated[0]);
  for (long position = 2; position <= length; ++position) {
    const long move = position > length - wider ? each + 1 : each;
    spaced += driver.pair_start(ControlPair::HorizontalPosition) + "+" + number_text(move) +
              driver.pair_end(ControlPair::HorizontalPosition);
    spaced += static_cast<char>(at(translated, position));
  }
  return spaced;
}

namespace {

// A window's strings on a strip, made once and sent again for every later
// form.
const WindowLines& kept_window(const JobSetup& job, int number, const Strip& strip, RowCache& rows) {
  const Window& window = job.form.window(number);
  WindowLines& kept = rows.window_lines[{number, 0, strip.first_column, strip.width, 0, -1}];
  if (kept.driver != &job.driver() || kept.revision != job.form.grid_revision() || kept.text != window.text) {
    kept.pieces.clear();
    LaserWindow(job, window, strip, kept.pieces).print();
    kept.merged = {};
    for (const Bytes& piece : kept.pieces) kept.merged.add(piece);
    kept.text = window.text;
    kept.revision = job.form.grid_revision();
    kept.driver = &job.driver();
  }
  return kept;
}

}  // namespace

std::optional<LoadEnd> laser_window_pass(const JobSetup& job, const Strip& strip, OutputChannel& out,
                                         MessageLine& messages, FileAccess& files, RowCache& rows) {
  std::optional<LoadEnd> included;
  for (const int number : job.passes.laser_windows) {
    const Window& window = job.form.window(number);
    if (window.column < strip.first_column || window.column > strip.first_column + strip.width) continue;
    messages.show_progress({fixed::kLaserStatusColumn, &fixed::kWindowStatusPicture, {number}, 1});
    if (!window.text.empty() && at(window.text, 1) == window_code::kFileInclusion) {
      if (const std::optional<LoadEnd> end = include_file_window(job, window, strip, out, files)) included = end;
      continue;
    }
    const WindowLines& kept = kept_window(job, number, strip, rows);
    if (!out.send_merged(kept.merged))
      for (const Bytes& piece : kept.pieces) out.send(piece);
  }
  return included;
}

}  // namespace bv::print
