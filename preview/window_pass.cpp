#include "preview/window_pass.h"

#include <set>
#include <utility>

#include "common/char_classes.h"
#include "common/form_codes.h"
#include "common/units.h"
#include "preview/draw_picture.h"

namespace bv::preview {

namespace {

constexpr long kInset = 15;  // dots kept free at the window's edges
constexpr long kInsetAfterBlank = 45;
constexpr long kSingleLineBorder = 10;  // taken off the inset at a "│" edge
constexpr long kDoubleLineBorder = 8;   // at a "║" edge
constexpr std::uint8_t kFirstTextCode = 15;
constexpr double kRowRounding = 0.25;
constexpr long kRightAlignSlack = 10;  // dots added to the room a right-aligned line leaves

// A cell outside the grid (the anchor row is not tested) holds nothing: it
// is neither free nor blank, and it ends a window.
std::optional<std::uint8_t> cell(const FormModel& form, long row, long column) {
  if (row < 1 || row > kGridRows || column < 1 || column > kGridColumns) return std::nullopt;
  return at(form.row(static_cast<int>(row)), column);
}

bool is_free(std::optional<std::uint8_t> character) { return character && is_window_room(*character); }

// First column right of the free area that starts at the anchor.
long window_end_free(const FormModel& form, long row, long anchor) {
  long column = anchor;
  while (column < kGridColumns && is_free(cell(form, row, column))) ++column;
  return column;
}

// First column right of the anchor holding a control code or a box-drawing
// character, or column 170.
long window_end_text(const FormModel& form, long row, long anchor) {
  long column = anchor + 1;
  for (; column < kGridColumns; ++column) {
    const std::optional<std::uint8_t> character = cell(form, row, column);
    if (!character || *character < kFirstTextCode || cp437::is_box_line(*character) || *character == cp437::kFullBlock)
      break;
  }
  return column;
}

Bytes trimmed_line(const Bytes& line) {
  std::size_t first = 0, last = line.size();
  while (first < last && static_cast<unsigned char>(line[first]) <= cp437::kBlank) ++first;
  while (last > first && static_cast<unsigned char>(line[last - 1]) <= cp437::kBlank) --last;
  return line.substr(first, last - first);
}

class WindowLayout {
 public:
  WindowLayout(const Loaded& loaded, const PageGeometry& page, const Window& window)
      : loaded_(loaded), page_(page), text_(window.text), anchor_(window.column) {
    const FormModel& form = loaded.form;
    right_aligned_ = at(text_, 1) == window_code::kRightAligned;
    line_row_ = window.row;
    line_dots_ = static_cast<long>(window.row) * kDotsPerRow;
    y_ = page.y(window.row);
    x_ = page.x(window.column);
    if (anchor_ > 1 && cell(form, window.row, anchor_ - 1) == cp437::kBlank) inset_ = kInsetAfterBlank;
    // Type 7 draws in font 1, one row higher, and reaches to the next box
    // line as text does.
    if (window.type == kSecondAttributeWindow) {
      y_ -= px(page.cell_height);
      font_ = 1;
      end_ = window_end_text(form, line_row_, anchor_);
    } else {
      font_ = window.type;
      end_ = window_end_free(form, line_row_, anchor_);
    }
    const std::optional<std::uint8_t> edge = cell(form, line_row_, end_);
    if (edge == cp437::kSingleVertical) inset_ -= kSingleLineBorder;
    if (edge == cp437::kDoubleVertical) inset_ -= kDoubleLineBorder;
    width_ = (end_ - anchor_) * kDotsPerColumn;
    remaining_ = width_;
    length_ = static_cast<long>(text_.size());
    while (length_ > 1 && (at(text_, length_) == 0 || at(text_, length_) == cp437::kBlank)) --length_;
  }

  std::vector<WindowLine> lay_out() {
    long scan = 1;
    for (;;) {
      const std::uint8_t code = at(text_, scan);
      remaining_ -= loaded_.driver.char_width(font_, code);
      if (inset_ > remaining_ || scan == length_ || code == window_code::kLineBreak) scan = finish_line(scan);
      ++scan;
      if (stalled_ || end_ == anchor_ || scan > length_) return std::move(lines_);
    }
  }

 private:
  // Draws the line up to the cut and moves down; gives the position after
  // which scanning resumes.
  long finish_line(long scan) {
    long cut = scan;
    if (inset_ > remaining_) {
      while (!in_break_set(at(text_, cut)) && cut > 1) --cut;
      if (cut == 1) cut = scan;
    }
    add_line(mid(text_, line_start_, cut));
    long resume = cut;
    if (at(text_, cut) == cp437::kBlank) {
      while (resume <= length_ && at(text_, resume) == cp437::kBlank) ++resume;
      line_start_ = resume;
    } else {
      line_start_ = cut + 1;
    }
    next_line();
    // A line that leaves the text where a line on the same height left it
    // before starts the same lines again, for ever: in a font of line height
    // 0 the lines never move down, and a word wider than the window cuts back
    // to a break before it. The window ends, having drawn all it ever would.
    if (line_dots_ != seen_at_dots_) {
      seen_.clear();
      seen_at_dots_ = line_dots_;
    }
    stalled_ = !seen_.insert({line_start_, resume}).second;
    return resume;
  }

  void add_line(const Bytes& line) {
    int x = x_;
    if (right_aligned_) {
      long total = 0;
      for (unsigned char code : trimmed_line(line)) total += loaded_.driver.char_width(font_, code);
      x += px(static_cast<double>(width_ - total + kRightAlignSlack) * static_cast<double>(page_.window_scale));
    }
    lines_.push_back(WindowLine{line, x, y_, line_row_});
  }

  void next_line() {
    const PageGeometry& page = page_;
    const int height = loaded_.driver.line_height(font_);
    y_ += px(height * static_cast<double>(page.cell_height) / kDotsPerRow);
    x_ = page.x(static_cast<int>(anchor_));
    line_dots_ += height;
    line_row_ = px(static_cast<double>(line_dots_) / kDotsPerRow + kRowRounding);
    end_ = window_end_free(loaded_.form, line_row_, anchor_);
    width_ = (end_ - anchor_) * kDotsPerColumn;
    remaining_ = width_;
  }

  const Loaded& loaded_;
  const PageGeometry& page_;
  std::vector<WindowLine> lines_;
  const Bytes& text_;
  const long anchor_;
  bool right_aligned_ = false;
  long line_row_ = 0;
  long line_dots_ = 0;
  int x_ = 0, y_ = 0;
  long inset_ = kInset;
  int font_ = 1;
  long end_ = 0;
  long width_ = 0;
  long remaining_ = 0;
  long length_ = 0;
  long line_start_ = 1;
  // Where the lines finished at the height seen_at_dots_ left the text (line
  // start, scan), to tell a layout that only repeats itself.
  std::set<std::pair<long, long>> seen_;
  long seen_at_dots_ = 0;
  bool stalled_ = false;
};

}  // namespace

std::vector<WindowLine> lay_out_text_window(const Loaded& loaded, const PageGeometry& page, const Window& window) {
  return WindowLayout(loaded, page, window).lay_out();
}

void draw_text_window(const Loaded& loaded, Canvas& canvas, const Window& window) {
  const int font = window_font(window.type);
  const Driver& driver = loaded.driver;
  for (const WindowLine& line : lay_out_text_window(loaded, canvas.page, window)) {
    int x = line.x;
    for (unsigned char code : line.text) {
      const int width = box_width(canvas, driver, font, code);
      if (code != cp437::kBlank) draw_character_box(canvas, x, line.y, width, box_height(canvas, driver, font, code));
      x += width;
    }
  }
}

DrawingOutcome draw_windows(const host::Drives& drives, const Loaded& loaded, Canvas& canvas) {
  const PageGeometry& page = canvas.page;
  for (int entry = 0; entry < kWindowCount; ++entry) {
    const Window& window = loaded.form.window(entry);
    if (is_window_type(window.type) && window.column >= 0 && window.column <= page.columns && !window.text.empty()) {
      if (at(window.text, 1) == window_code::kFileInclusion) {
        int y = page.y(window.row);
        if (window.type == kSecondAttributeWindow) y -= px(page.cell_height);
        if (draw_picture(drives, window, canvas, page.x(window.column), y - px(page.cell_height)) ==
            DrawingOutcome::Aborted)
          return DrawingOutcome::Aborted;
      } else {
        draw_text_window(loaded, canvas, window);
      }
    }
    if (canvas.poll_abort()) return DrawingOutcome::Aborted;
  }
  return DrawingOutcome::Complete;
}

}  // namespace bv::preview
