/*
 * Keeps a print position, turns characters into glyph and underline marks on one reused page, and
 * hands that page to the output callback when the paper moves past its length. Feeds hand over
 * blank sheets too, while finish() gives out the last one only if it is marked. Once the callback
 * returns false, no further page goes out. The callback is held by reference, so it must outlive
 * the carriage.
 */
#include "render/carriage.h"

#include <algorithm>

namespace bv::render {

namespace {

constexpr double kMargin = kUnitsPerInch / 4;
constexpr double kUnderlineDepth = kUnitsPerInch / 72;
constexpr double kUnderlineThickness = kUnitsPerInch / 72;
constexpr double kDoubleStrikeOffset = kUnitsPerInch / 144;
constexpr int kDotsAcross = 720;
constexpr int kDotsDown = 216;
constexpr int kDotsDownFine = 360;

}  // namespace

Carriage::Carriage(const PrinterSetup& setup, const PageOutput& output) : output_(output) {
  const SheetSize sheet = sheet_size(setup.paper);
  page_.width = sheet.width;
  page_.height = sheet.height;
  // Every pin pitch and density of the head falls on whole dots: 1/60 to
  // 1/240 inch across, 1/72 and 1/216 inch down on a 9-pin head, 1/60,
  // 1/180 and 1/360 on a 24-pin one.
  const bool fine = setup.dot_matrix == DotMatrixModel::Epson24Pin;
  page_.dots.start(sheet.width, sheet.height, kDotsAcross, fine ? kDotsDownFine : kDotsDown);
  left_offset_ = kMargin;
  top_offset_ = setup.top_margin;
  page_length_ = sheet.height;
}

void Carriage::put(char32_t code, double advance, const CharacterStyle& style) {
  double baseline = sheet_y() + 0.75 * kLineCell;
  double em = kCharacterEm;
  // Double height takes precedence over superscript and subscript, and its baseline falls in the
  // line below.
  if (style.double_height) {
    em *= 2;
    baseline = sheet_y() + 1.5 * kLineCell;
  } else if (style.script != Script::Normal) {
    em *= 2.0 / 3;
    baseline = sheet_y() + (style.script == Script::Superscript ? 0.5 : 0.75 + 1.0 / 12) * kLineCell;
  }
  // Blanks leave no glyph, yet they are still underlined and still advance.
  if (code != 0 && code != U' ' && code != 0xA0) {
    GlyphMark glyph;
    glyph.x = sheet_x(x_);
    glyph.baseline = baseline;
    glyph.em = em;
    glyph.advance = advance;
    glyph.code = code;
    glyph.style = style.font;
    glyph.fixed_pitch = style.fixed_pitch;
    page_.add(glyph);
    if (style.double_strike) {
      glyph.baseline += kDoubleStrikeOffset;
      page_.add(glyph);
    }
  }
  if (style.underline && advance > 0)
    page_.add(RectMark{sheet_x(x_), baseline + kUnderlineDepth, advance, kUnderlineThickness, Fill::Black, 1.0,
                       Hatch::Horizontal});
  x_ += advance;
}

void Carriage::feed(double distance) {
  y_ = std::max(0.0, y_ + distance);
  // Half a unit of tolerance keeps rounding in summed line feeds from delaying the page change. On
  // 11-inch pages, a 1-inch feed from 10.5 inches ejects one sheet and ends at 0.5 inch on the
  // next.
  while (page_length_ > 0 && y_ >= page_length_ - 0.5 && !stopped_) {
    eject(true);
    y_ -= page_length_;
  }
}

void Carriage::form_feed() {
  eject(true);
  y_ = 0;
}

void Carriage::finish() {
  if (!stopped_) eject(false);
}

void Carriage::set_page_length(double length) {
  if (length > 0) page_length_ = length;
}

void Carriage::eject(bool blank_too) {
  if (stopped_) return;
  if (page_.marked() || blank_too) stopped_ = !output_(page_);
  page_.clear_marks();
}

}  // namespace bv::render
