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
  for (unsigned char c : codes)
    if (table[c] == T{}) table[c] = value;  // the first matching class wins
}

StrokeTable build_stroke_table() {
  StrokeTable t;
  mark(t.vertical_only, fixed::kVerticalOnly, true);
  mark(t.horizontal_only, fixed::kHorizontalOnly, true);
  mark(t.horizontal, fixed::kHorizontalThrough, Horizontal::Through);
  mark(t.horizontal, fixed::kHorizontalLeftHalf, Horizontal::LeftHalf);
  mark(t.horizontal, fixed::kHorizontalRightHalf, Horizontal::RightHalf);
  mark(t.horizontal, byte(cp437::kBullet) + byte(cp437::kBulletOutline), Horizontal::Ellipse);
  mark(t.horizontal, byte(cp437::kSquareBullet), Horizontal::OutlineSquare);
  Bytes grey;
  for (int c = 16; c <= 31; ++c) grey += static_cast<char>(c);
  for (const std::uint8_t c :
       {cp437::kLightShade, cp437::kMediumShade, cp437::kDarkShade, cp437::kFullBlock, cp437::kCheckMark})
    grey += static_cast<char>(c);
  mark(t.horizontal, grey, Horizontal::GreyBlock);
  mark(t.horizontal, byte(kWindowAnchor), Horizontal::AnchorShading);
  mark(t.vertical, fixed::kVerticalThrough, Vertical::Through);
  mark(t.vertical, fixed::kVerticalUpperHalf, Vertical::UpperHalf);
  mark(t.vertical, fixed::kVerticalLowerHalf, Vertical::LowerHalf);
  return t;
}

const StrokeTable& strokes() {
  static const StrokeTable table = build_stroke_table();
  return table;
}

// Only control codes, the anchor and the codes above 175 draw anything.
bool is_line_art(std::uint8_t g) { return g < cp437::kBlank || g > cp437::kLastNational || g == kWindowAnchor; }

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
void draw_line_art(Canvas& canvas, std::uint8_t g, std::uint8_t next, int x, int y) {
  const StrokeTable& t = strokes();
  const PageGeometry& page = canvas.page;
  host::GraphicsScreen& s = canvas.screen;
  const int cw = px(page.cell_width);
  const int ch = px(page.cell_height);
  const int hw = page.half_cell_width;
  const int hh = page.half_cell_height;
  if (!t.vertical_only[g]) {
    switch (t.horizontal[g]) {
      case Horizontal::Through: s.line(x, y - hh, x + cw, y - hh, kBlack); break;
      case Horizontal::LeftHalf: s.line(x, y - hh, x + hw, y - hh, kBlack); break;
      case Horizontal::RightHalf: s.line(x + hw, y - hh, x + 2 * hw, y - hh, kBlack); break;
      case Horizontal::Ellipse:
        s.ellipse(x + hw, y - hh, page.cell_height * kBulletRadius, kBulletAspect, kBlack);
        break;
      case Horizontal::OutlineSquare: s.rectangle(x, y, x + cw, y - px(kBlockHeight * page.cell_height), kBlack); break;
      case Horizontal::GreyBlock: grey_block(canvas, x, y); break;
      case Horizontal::AnchorShading:
        if (cp437::is_shading(next)) grey_block(canvas, x, y);
        break;
      case Horizontal::None: break;
    }
  }
  if (t.horizontal_only[g]) return;
  switch (t.vertical[g]) {
    case Vertical::Through: s.line(x + hw, y - ch, x + hw, y - ch + px(page.cell_height + 1), kBlack); break;
    case Vertical::UpperHalf: s.line(x + hw, y - ch, x + hw, y - ch + hh, kBlack); break;
    case Vertical::LowerHalf: s.line(x + hw, y - hh, x + hw, y, kBlack); break;
    case Vertical::None: break;
  }
}

void line_art_pass(const FormModel& form, Canvas& canvas) {
  const PageGeometry& page = canvas.page;
  for (int n = 1; n <= page.lines && n <= kGridRows; ++n) {
    const Bytes& row = form.row(n);
    if (all_blank(row)) continue;
    const int y = page.y(n);
    for (int c = 1; c <= page.columns && c <= kGridColumns; ++c) {
      const std::uint8_t g = at(row, c);
      if (!is_line_art(g)) continue;
      const std::uint8_t next = c < kGridColumns ? at(row, c + 1) : 0;
      draw_line_art(canvas, g, next, page.x(c), y);
    }
    canvas.poll_abort();
  }
}

}  // namespace bv::preview
