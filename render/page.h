#pragma once
// One printed sheet as the printer would mark it: glyphs and filled
// rectangles in the order the printer put them down, and the dots of its bit
// images, raster graphics and soft-font characters in a bitmap of the sheet
// (render/page_dots.h). Every printer language draws into this model and the
// page surface draws it out, so the interpreters never see cairo and the
// drawing never sees a byte stream.
//
// Positions are in page units of 1/7200 inch from the top left corner of the
// sheet, y growing downwards: every resolution the printers use (1/60, 1/72,
// 1/120, 1/180, 1/300, 1/360 and 1/720 inch) is a whole number of them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/page_dots.h"

namespace bv::render {

inline constexpr double kUnitsPerInch = 7200.0;
inline constexpr double kUnitsPerPoint = kUnitsPerInch / 72.0;

// The faces a printer offers, each drawn by a metric-compatible font.
enum class FaceFamily : std::uint8_t {
  Mono,   // Courier and the dot-matrix draft and roman faces
  Sans,   // Helvetica, Univers, Arial
  Serif,  // Times and the proportional roman faces
};

struct FontStyle {
  FaceFamily family = FaceFamily::Mono;
  bool bold = false;
  bool italic = false;
  bool operator==(const FontStyle&) const = default;
};

// A character from a scalable font: its origin is on the baseline at the
// left of its cell. A fixed-pitch glyph is stretched to fill its advance; box
// drawing and block characters fill the whole cell (advance wide, one em
// high, three quarters of it above the baseline) so that they join.
struct GlyphMark {
  double x = 0;
  double baseline = 0;
  double em = 0;       // the font size
  double advance = 0;  // the cell width the printer moved on by
  char32_t code = U' ';
  FontStyle style;
  bool fixed_pitch = true;
};

enum class Fill : std::uint8_t { Black, White, Grey, CrossHatch };

// The six cross-hatch patterns of a laser printer: lines 1/300 inch wide
// every 1/15 inch.
enum class Hatch : std::uint8_t { Horizontal, Vertical, Rising, Falling, Square, Diagonal };
inline constexpr double kHatchSpacing = kUnitsPerInch / 15;
inline constexpr double kHatchLine = kUnitsPerInch / 300;

struct RectMark {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  Fill fill = Fill::Black;
  double ink = 1.0;  // for grey: the share of the area that is black
  Hatch hatch = Hatch::Horizontal;
};

enum class MarkKind : std::uint8_t { Glyph, Rect };

// A sheet holds at most 250,000 glyphs and rectangles (some 12 MB): far more
// than any real page (132 columns of 6-point text are 20,000 characters),
// and a bound on what a stream can make a page hold (macros played again
// and again, a character struck over and over). Marks past it are dropped
// and counted. The dots have no such bound: they are the sheet's bitmap.
inline constexpr std::size_t kMostMarks = 250'000;

struct Page {
  double width = 0;  // the sheet as it comes out of the printer
  double height = 0;
  std::vector<GlyphMark> glyphs;
  std::vector<RectMark> rects;
  // Which list the next mark comes from, in printing order, so that a white
  // rectangle covers what was printed before it and nothing after.
  std::vector<MarkKind> order;
  // Drawn over the marks; a white rectangle clears the dots set before it.
  PageDots dots;
  long dropped = 0;  // marks past the bound

  void add(const GlyphMark& glyph) {
    if (!room()) return;
    glyphs.push_back(glyph);
    order.push_back(MarkKind::Glyph);
  }
  void add(const RectMark& rect) {
    if (!room()) return;
    rects.push_back(rect);
    order.push_back(MarkKind::Rect);
    if (rect.fill == Fill::White) dots.erase(rect.x, rect.y, rect.width, rect.height);
  }
  bool marked() const { return !order.empty() || !dots.blank(); }
  void clear_marks() {
    glyphs.clear();
    rects.clear();
    order.clear();
    dots.clear();
    dropped = 0;
  }
  // What the page holds in memory.
  std::size_t held_bytes() const {
    return glyphs.capacity() * sizeof(GlyphMark) + rects.capacity() * sizeof(RectMark) + order.capacity() +
           dots.held_bytes();
  }

 private:
  bool room() {
    if (order.size() < kMostMarks) return true;
    ++dropped;
    return false;
  }
};

}  // namespace bv::render
