#include "preview/line_art_pass.h"

#include <array>

#include "common/char_classes.h"
#include "common/form_codes.h"
#include "preview/fixed_strings.h"

namespace bv::preview {

namespace {

enum class Horizontal { None, Through, LeftHalf, RightHalf, Ellipse, OutlineSquare, GreyBlock, AnchorShading };
enum class Vertical { None, Through, UpperHalf, LowerHalf };

constexpr double kBlockHeight = 0.8;       // of a cell
constexpr double kBulletRadius = 1.0 / 3;  // of the cell height
constexpr double kBulletAspect = 0.75;

struct StrokeTable {
  std::array<Horizontal, 256> horizontal{};
  std::array<Vertical, 256> vertical{};
  std::array<bool, 256> vertical_only{};
  std::array<bool, 256> horizontal_only{};
};

template <class T>
void mark(std::array<T, 256>& table, const Bytes& codes, T value) {
  for (unsigned char code : codes)
    if (table[code] == T{}) table[code] = value;  // the first matching class wins
}

StrokeTable build_stroke_table() {
  StrokeTable table;
  mark(table.vertical_only, fixed::kVerticalOnly, true);
  mark(table.horizontal_only, fixed::kHorizontalOnly, true);
  mark(table.horizontal, fixed::kHorizontalThrough, Horizontal::Through);
  mark(table.horizontal, fixed::kHorizontalLeftHalf, Horizontal::LeftHalf);
  mark(table.horizontal, fixed::kHorizontalRightHalf, Horizontal::RightHalf);
  mark(table.horizontal, byte(cp437::kBullet) + byte(cp437::kBulletOutline), Horizontal::Ellipse);
  mark(table.horizontal, byte(cp437::kSquareBullet), Horizontal::OutlineSquare);
  Bytes grey;
  for (int code = 16; code <= 31; ++code) grey += static_cast<char>(code);
  for (const std::uint8_t code :
       {cp437::kLightShade, cp437::kMediumShade, cp437::kDarkShade, cp437::kFullBlock, cp437::kCheckMark})
    grey += static_cast<char>(code);
  mark(table.horizontal, grey, Horizontal::GreyBlock);
  mark(table.horizontal, byte(kWindowAnchor), Horizontal::AnchorShading);
  mark(table.vertical, fixed::kVerticalThrough, Vertical::Through);
  mark(table.vertical, fixed::kVerticalUpperHalf, Vertical::UpperHalf);
  mark(table.vertical, fixed::kVerticalLowerHalf, Vertical::LowerHalf);
  return table;
}

const StrokeTable& strokes() {
  static const StrokeTable table = build_stroke_table();
  return table;
}

// Only control codes, the anchor and the codes above 175 draw anything.
bool is_line_art(std::uint8_t character) {
  return character < cp437::kBlank || character > cp437::kLastNational || character == kWindowAnchor;
}

bool all_blank(const Bytes& row) { return row.find_first_not_of(' ') == Bytes::npos; }

void grey_block(Canvas& canvas, int x, int y) {
  canvas.screen.fill_rectangle(x, y, x + px(canvas.page.cell_width), y - px(kBlockHeight * canvas.page.cell_height),
                               kLightGrey);
}

}  // namespace

// Pixels lit, with cw and ch the cell's width and height, hw and hh their
// halves, all in whole pixels:
//   horizontal through   x .. x + cw on row y - hh
//   left half            x .. x + hw on row y - hh
//   right half           x + hw .. x + 2 hw on row y - hh
//   vertical through     column x + hw, rows y - ch .. y + 1 (one past the
//                        cell, so that stacked cells join)
//   upper half           column x + hw, rows y - ch .. y - ch + hh
//   lower half           column x + hw, rows y - hh .. y
//   grey block, square   x .. x + cw by y - 0.8 ch .. y
//   bullet               the ellipse of radius ch / 3, aspect 0.75, centred
//                        at (x + hw, y - hh)
void draw_line_art(Canvas& canvas, std::uint8_t character, std::uint8_t next, int x, int y) {
  const StrokeTable& table = strokes();
  const PageGeometry& page = canvas.page;
  host::GraphicsScreen& screen = canvas.screen;
  const int cw = px(page.cell_width);
  const int ch = px(page.cell_height);
  const int hw = page.half_cell_width;
  const int hh = page.half_cell_height;
  if (!table.vertical_only[character]) {
    switch (table.horizontal[character]) {
      case Horizontal::Through: screen.line(x, y - hh, x + cw, y - hh, kBlack); break;
      case Horizontal::LeftHalf: screen.line(x, y - hh, x + hw, y - hh, kBlack); break;
      case Horizontal::RightHalf: screen.line(x + hw, y - hh, x + 2 * hw, y - hh, kBlack); break;
      case Horizontal::Ellipse:
        screen.ellipse(x + hw, y - hh, page.cell_height * kBulletRadius, kBulletAspect, kBlack);
        break;
      case Horizontal::OutlineSquare:
        screen.rectangle(x, y, x + cw, y - px(kBlockHeight * page.cell_height), kBlack);
        break;
      case Horizontal::GreyBlock: grey_block(canvas, x, y); break;
      case Horizontal::AnchorShading:
        if (cp437::is_shading(next)) grey_block(canvas, x, y);
        break;
      case Horizontal::None: break;
    }
  }
  if (table.horizontal_only[character]) return;
  switch (table.vertical[character]) {
    case Vertical::Through: screen.line(x + hw, y - ch, x + hw, y - ch + px(page.cell_height + 1), kBlack); break;
    case Vertical::UpperHalf: screen.line(x + hw, y - ch, x + hw, y - ch + hh, kBlack); break;
    case Vertical::LowerHalf: screen.line(x + hw, y - hh, x + hw, y, kBlack); break;
    case Vertical::None: break;
  }
}

DrawingOutcome line_art_pass(const FormModel& form, Canvas& canvas) {
  const PageGeometry& page = canvas.page;
  for (int row_number = 1; row_number <= page.lines && row_number <= kGridRows; ++row_number) {
    const Bytes& row = form.row(row_number);
    if (all_blank(row)) continue;
    const int y = page.y(row_number);
    for (int column = 1; column <= page.columns && column <= kGridColumns; ++column) {
      const std::uint8_t character = at(row, column);
      if (!is_line_art(character)) continue;
      const std::uint8_t next = column < kGridColumns ? at(row, column + 1) : 0;
      draw_line_art(canvas, character, next, page.x(column), y);
    }
    if (canvas.poll_abort()) return DrawingOutcome::Aborted;
  }
  return DrawingOutcome::Complete;
}

}  // namespace bv::preview
