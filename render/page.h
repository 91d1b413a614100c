#pragma once
// One printed sheet as the printer would mark it: glyphs, filled rectangles
// and bit images, in the order the printer put them down. Every printer
// language draws into this model and the page surface draws it out, so the
// interpreters never see cairo and the drawing never sees a byte stream.
//
// Positions are in page units of 1/7200 inch from the top left corner of the
// sheet, y growing downwards: every resolution the printers use (1/60, 1/72,
// 1/120, 1/180, 1/300, 1/360 and 1/720 inch) is a whole number of them.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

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

// The six cross-hatch patterns of a laser printer.
enum class Hatch : std::uint8_t { Horizontal, Vertical, Rising, Falling, Square, Diagonal };

struct RectMark {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  Fill fill = Fill::Black;
  double ink = 1.0;  // for grey: the share of the area that is black
  Hatch hatch = Hatch::Horizontal;
};

// A bit image: rows of set dots, most significant bit first, each dot
// dot_width x dot_height page units. Set dots are black, clear ones leave
// the page as it was.
struct BitmapMark {
  double x = 0;
  double y = 0;
  double dot_width = 0;
  double dot_height = 0;
  int columns = 0;
  int rows = 0;
  std::vector<std::uint8_t> bits;  // rows x bytes_per_row()
  int bytes_per_row() const { return (columns + 7) / 8; }
};

enum class MarkKind : std::uint8_t { Glyph, Rect, Bitmap };

// A sheet holds at most a million marks and 64 MB of bit images: far more
// than any real page, and a bound on what a stream can make a page hold
// (macros played again and again, one large soft-font character printed
// over and over). Marks past it are dropped and counted.
inline constexpr std::size_t kMostMarks = 1'000'000;
inline constexpr std::size_t kMostBitmapBytes = 64u << 20;

struct Page {
  double width = 0;  // the sheet as it comes out of the printer
  double height = 0;
  std::vector<GlyphMark> glyphs;
  std::vector<RectMark> rects;
  std::vector<BitmapMark> bitmaps;
  // Which list the next mark comes from, in printing order, so that a white
  // rectangle covers what was printed before it and nothing after.
  std::vector<MarkKind> order;
  std::size_t bitmap_bytes = 0;
  long dropped = 0;  // marks past the bounds

  void add(const GlyphMark& glyph) {
    if (!room()) return;
    glyphs.push_back(glyph);
    order.push_back(MarkKind::Glyph);
  }
  void add(const RectMark& rect) {
    if (!room()) return;
    rects.push_back(rect);
    order.push_back(MarkKind::Rect);
  }
  void add(BitmapMark bitmap) {
    if (!room() || bitmap_bytes + bitmap.bits.size() > kMostBitmapBytes) {
      ++dropped;
      return;
    }
    bitmap_bytes += bitmap.bits.size();
    bitmaps.push_back(std::move(bitmap));
    order.push_back(MarkKind::Bitmap);
  }
  bool marked() const { return !order.empty(); }
  void clear_marks() {
    glyphs.clear();
    rects.clear();
    bitmaps.clear();
    order.clear();
    bitmap_bytes = 0;
    dropped = 0;
  }

 private:
  bool room() {
    if (order.size() < kMostMarks) return true;
    ++dropped;
    return false;
  }
};

}  // namespace bv::render
