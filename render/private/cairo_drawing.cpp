/*
 * Draws hatch lines inside rectangles, sets the font options for glyphs and keeps one cairo face
 * for each FreeType face. stroke_hatch collects the lines of a pattern in one path and strokes
 * them once, leaving the caller's graphics state as it was. CairoFaces owns the cairo faces it
 * hands out until it is destroyed, and the FreeType faces must outlive them.
 */
#include "render/private/cairo_drawing.h"

#include <cairo-ft.h>

#include <cmath>

namespace bv::render {

namespace {}  // namespace

void stroke_hatch(cairo_t* context, const RectMark& rect) {
  cairo_save(context);
  cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
  // The clip cuts the slanted lines, which run past the sides, to the rectangle. It also clears
  // the path, so the rectangle's own outline is not stroked.
  cairo_clip(context);
  cairo_set_line_width(context, kHatchLine);
  const bool rows = rect.hatch == Hatch::Horizontal || rect.hatch == Hatch::Square;
  const bool columns = rect.hatch == Hatch::Vertical || rect.hatch == Hatch::Square;
  const bool rising = rect.hatch == Hatch::Rising || rect.hatch == Hatch::Diagonal;
  const bool falling = rect.hatch == Hatch::Falling || rect.hatch == Hatch::Diagonal;
  // Lines on a grid fixed to the page, so neighbouring rectangles match.
  const double first_row = std::ceil(rect.y / kHatchSpacing) * kHatchSpacing;
  // Rounds up to the next multiple of the spacing: with a spacing of 10, a rectangle starting at
  // 25 gets its first line at 30.
  const double first_column = std::ceil(rect.x / kHatchSpacing) * kHatchSpacing;
  if (rows)
    for (double y = first_row; y < rect.y + rect.height; y += kHatchSpacing) {
      cairo_move_to(context, rect.x, y);
      cairo_line_to(context, rect.x + rect.width, y);
    }
  if (columns)
    for (double x = first_column; x < rect.x + rect.width; x += kHatchSpacing) {
      cairo_move_to(context, x, rect.y);
      cairo_line_to(context, x, rect.y + rect.height);
    }
  if (rising)  // x + y = sum
    for (double sum = std::ceil((rect.x + rect.y) / kHatchSpacing) * kHatchSpacing;
         sum < rect.x + rect.width + rect.y + rect.height; sum += kHatchSpacing) {
      // Each line runs from the top edge to the bottom edge, and x falls by the rectangle's height
      // on the way because x + y stays constant.
      cairo_move_to(context, sum - rect.y, rect.y);
      cairo_line_to(context, sum - rect.y - rect.height, rect.y + rect.height);
    }
  if (falling)  // x - y = difference
    for (double difference = std::ceil((rect.x - rect.y - rect.height) / kHatchSpacing) * kHatchSpacing;
         difference < rect.x + rect.width - rect.y; difference += kHatchSpacing) {
      // The differences start from the bottom left corner, where x - y is smallest, and end at the
      // top right one.
      cairo_move_to(context, difference + rect.y, rect.y);
      cairo_line_to(context, difference + rect.y + rect.height, rect.y + rect.height);
    }
  cairo_stroke(context);
  cairo_restore(context);
}

void set_page_font_options(cairo_font_options_t* options) {
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  // Unrounded metrics keep glyph advances from snapping to whole pixels.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
}

CairoFaces::~CairoFaces() {
  for (auto& [face, cairo_face] : faces_) cairo_font_face_destroy(cairo_face);
}

cairo_font_face_t* CairoFaces::get(FT_Face face) {
  auto found = faces_.find(face);
  if (found != faces_.end()) return found->second;
  // cairo does not take ownership of the FreeType face, so this object must be destroyed before
  // the fonts are.
  cairo_font_face_t* made = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
  faces_.emplace(face, made);
  return made;
}

}  // namespace bv::render
