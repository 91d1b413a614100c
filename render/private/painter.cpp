/*
 * Paints the marks of one page on a cairo context, for a pixel image or for a PDF. The marks are
 * taken in page order: glyphs of one face and size are gathered into a run, and the run is shown
 * before a rectangle is painted and at the end, so later marks cover earlier ones. Rectangles are
 * cut to the page, then filled or hatched; without to_pixels the page's dots follow last as image
 * masks. The cache of cairo faces, the font options and the hatch lines can be used without the
 * painter itself.
 */
#include "render/private/painter.h"

#include <cairo-ft.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "render/symbol_sets.h"

namespace bv::render {

namespace {

// At 300 dpi the lines are one dot wide and 20 dots apart.
constexpr double kHatchSpacing = kUnitsPerInch / 15;
constexpr double kHatchLine = kUnitsPerInch / 300;
// Rows of dots in one image of the PDF.
constexpr int kBandRows = 256;

// Glyphs that one cairo_show_glyphs call can take: the same face and the same scales. Their
// baselines may differ, as each glyph carries its own y.
struct GlyphRun {
  FT_Face face = nullptr;
  double x_scale = 0;
  double y_scale = 0;
  std::vector<cairo_glyph_t> glyphs;
};

class Painter {
 public:
  Painter(cairo_t* context, FontFaces& faces, CairoFaces& cairo_faces, bool to_pixels)
      : context_(context), faces_(faces), cairo_faces_(cairo_faces), to_pixels_(to_pixels) {
    // The context copies the options, so the local object can be freed straight away.
    cairo_font_options_t* options = cairo_font_options_create();
    set_page_font_options(options);
    cairo_set_font_options(context_, options);
    cairo_font_options_destroy(options);
  }

  // page.order holds only the kinds of the marks; glyphs and rectangles lie in lists of their own,
  // each with its counter. A counter must step on even when its mark is not drawn, or the marks
  // after it would be mixed up.
  void draw(const Page& page) {
    width_ = page.width;
    height_ = page.height;
    std::size_t next_glyph = 0, next_rect = 0;
    for (MarkKind kind : page.order) {
      switch (kind) {
        case MarkKind::Glyph:
          if (near_the_sheet(page.glyphs[next_glyph].x, page.glyphs[next_glyph].baseline)) add(page.glyphs[next_glyph]);
          ++next_glyph;
          break;
        case MarkKind::Rect: {
          // The waiting glyphs came earlier in the order, so they are shown before the rectangle
          // can cover them.
          flush();
          RectMark rect = page.rects[next_rect++];
          if (clip(rect.x, rect.y, rect.width, rect.height)) fill(rect);
          break;
        }
      }
    }
    flush();
    if (!to_pixels_) mask_dots(page.dots);
  }

 private:
  // Marks far off the sheet are not drawn: nothing of them would show, and
  // cairo's coordinates do not reach arbitrarily far.
  bool near_the_sheet(double x, double y) const {
    // One page size of room on each side: with a width of 100, x may lie between -100 and 200. A
    // glyph that starts off the sheet can still reach onto it.
    return x > -width_ && x < 2 * width_ && y > -height_ && y < 2 * height_;
  }
  // Cuts the rectangle in place and tells whether anything is left. The far edges are worked out
  // before x and y move: x = -10 with width 30 becomes x = 0 with width 20, where moving x first
  // would keep all 30.
  bool clip(double& x, double& y, double& width, double& height) const {
    const double x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
    x = std::max(x, 0.0);
    y = std::max(y, 0.0);
    width = x1 - x;
    height = y1 - y;
    return width > 0 && height > 0;
  }

  // On a pixel image ink is alpha, so a share of 0.25 is black at alpha 0.25. On a PDF it is an
  // opaque grey of 0.75, which covers what lies below.
  void ink(double share) {
    if (to_pixels_) {
      cairo_set_operator(context_, CAIRO_OPERATOR_OVER);
      cairo_set_source_rgba(context_, 0, 0, 0, share);
    } else {
      cairo_set_source_rgb(context_, 1 - share, 1 - share, 1 - share);
    }
  }
  // A pixel image has no white to paint with, so paper takes away the alpha already there. The
  // operator stays at CLEAR until fill sets it back.
  void paper() {
    if (to_pixels_)
      cairo_set_operator(context_, CAIRO_OPERATOR_CLEAR);
    else
      cairo_set_source_rgb(context_, 1, 1, 1);
  }

  // On a pixel image, edges fall on whole pixels: lines and dots come out
  // sharp and exactly where they are.
  void snapped_rectangle(double x0, double y0, double x1, double y1) {
    if (to_pixels_) {
      cairo_user_to_device(context_, &x0, &y0);
      cairo_user_to_device(context_, &x1, &y1);
      x0 = std::round(x0);
      y0 = std::round(y0);
      x1 = std::round(x1);
      y1 = std::round(y1);
      // A line from 10.2 to 10.4 would round to nothing; it is kept one pixel wide, from 10 to 11.
      if (x1 <= x0) x1 = x0 + 1;
      if (y1 <= y0) y1 = y0 + 1;
      // Back to user space, since cairo_rectangle applies the context's matrix again.
      cairo_device_to_user(context_, &x0, &y0);
      cairo_device_to_user(context_, &x1, &y1);
    }
    cairo_rectangle(context_, x0, y0, x1 - x0, y1 - y0);
  }

  // Puts a glyph into the waiting run, showing the run first if the face or a scale changes. A
  // mark the fonts have no shape for is left out.
  void add(const GlyphMark& glyph) {
    const std::optional<GlyphShape> shape = faces_.shape(glyph);
    if (!shape) return;
    if (shape->face != run_.face || shape->x_scale != run_.x_scale || shape->y_scale != run_.y_scale) {
      flush();
      run_.face = shape->face;
      run_.x_scale = shape->x_scale;
      run_.y_scale = shape->y_scale;
    }
    run_.glyphs.push_back(cairo_glyph_t{shape->index, glyph.x, shape->baseline});
  }

  // Does nothing for an empty run, so callers need not check. Only the glyphs are cleared: the
  // face and scales stay, and the next glyph in the same font goes on with them.
  void flush() {
    if (run_.glyphs.empty()) return;
    cairo_set_font_face(context_, cairo_faces_.get(run_.face));
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, run_.x_scale, run_.y_scale);
    cairo_set_font_matrix(context_, &matrix);
    ink(1);
    cairo_show_glyphs(context_, run_.glyphs.data(), static_cast<int>(run_.glyphs.size()));
    run_.glyphs.clear();
  }

  void fill(const RectMark& rect) {
    switch (rect.fill) {
      case Fill::Black: ink(1); break;
      case Fill::White: paper(); break;
      case Fill::Grey: ink(rect.ink); break;
      // Returns at once: the hatch strokes its own lines and leaves no path to fill.
      case Fill::CrossHatch: hatch(rect); return;
    }
    snapped_rectangle(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
    cairo_fill(context_);
    // Undoes the CLEAR that paper() may have set.
    if (to_pixels_) cairo_set_operator(context_, CAIRO_OPERATOR_OVER);
  }

  void hatch(const RectMark& rect) {
    ink(1);
    stroke_hatch(context_, rect);
  }

  // The dots of the PDF page: one image mask per band of rows that hold
  // any, cut to the columns that do.
  void mask_dots(const PageDots& dots) {
    if (dots.blank()) return;
    // Rounded up to whole bytes: 2550 columns take 319.
    const int row_bytes = (dots.columns() + 7) / 8;
    for (int band = 0; band < dots.rows(); band += kBandRows) {
      const int band_end = std::min(dots.rows(), band + kBandRows);
      // The box starts inside out, so the first row with ink sets all four edges and a band
      // without ink still has first_row at its end.
      int first_byte = row_bytes, last_byte = 0, first_row = band_end, last_row = band;
      for (int row = band; row < band_end; ++row) {
        const std::uint8_t* bits = dots.row(row);
        if (bits == nullptr) continue;
        // Cuts zero bytes from both ends, `last` being one past the final byte: 00 00 18 00 gives
        // first = 2 and last = 3.
        int first = 0, last = row_bytes;
        while (first < row_bytes && bits[first] == 0) ++first;
        if (first == row_bytes) continue;
        while (last > first && bits[last - 1] == 0) --last;
        first_byte = std::min(first_byte, first);
        last_byte = std::max(last_byte, last);
        first_row = std::min(first_row, row);
        last_row = row + 1;
      }
      if (first_row >= last_row) continue;
      cairo_surface_t* mask =
          cairo_image_surface_create(CAIRO_FORMAT_A1, (last_byte - first_byte) * 8, last_row - first_row);
      if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mask);
        continue;
      }
      cairo_surface_flush(mask);
      unsigned char* data = cairo_image_surface_get_data(mask);
      const int stride = cairo_image_surface_get_stride(mask);
      for (int row = first_row; row < last_row; ++row) {
        unsigned char* line = data + static_cast<std::ptrdiff_t>(row - first_row) * stride;
        // A cairo row can be longer than the bytes copied into it, so the whole stride is cleared,
        // also for rows that hold no dots.
        std::memset(line, 0, static_cast<std::size_t>(stride));
        const std::uint8_t* bits = dots.row(row);
        if (bits == nullptr) continue;
        for (int byte = first_byte; byte < last_byte; ++byte) {
          std::uint8_t value = bits[byte];
          // The page's rows have the leftmost dot in the highest bit. cairo packs A1 pixels in
          // native 32-bit words, so on a little-endian machine the leftmost is the lowest bit, and
          // each byte is turned round.
          if constexpr (std::endian::native == std::endian::little) value = reversed(value);
          line[byte - first_byte] = value;
        }
      }
      // The bytes were written behind cairo's back; this makes it read them again.
      cairo_surface_mark_dirty(mask);
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
      cairo_matrix_t matrix;
      // A pattern's matrix leads from user space to the image, the reverse of placing it. With
      // dots 24 units wide and first_byte = 2, x = 384 falls on image column 0.
      cairo_matrix_init_scale(&matrix, 1 / dots.dot_width(), 1 / dots.dot_height());
      cairo_matrix_translate(&matrix, -first_byte * 8 * dots.dot_width(), -first_row * dots.dot_height());
      cairo_pattern_set_matrix(pattern, &matrix);
      // Takes the nearest dot without blending, so the dots keep hard edges when scaled.
      cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
      ink(1);
      cairo_mask(context_, pattern);
      cairo_pattern_destroy(pattern);
      cairo_surface_destroy(mask);
    }
  }

  // Swaps the halves, then pairs, then neighbouring bits: 0x01 becomes 0x10, 0x40 and at last
  // 0x80.
  static std::uint8_t reversed(std::uint8_t bits) {
    bits = static_cast<std::uint8_t>((bits & 0xF0) >> 4 | (bits & 0x0F) << 4);
    bits = static_cast<std::uint8_t>((bits & 0xCC) >> 2 | (bits & 0x33) << 2);
    return static_cast<std::uint8_t>((bits & 0xAA) >> 1 | (bits & 0x55) << 1);
  }

  cairo_t* context_;
  FontFaces& faces_;
  CairoFaces& cairo_faces_;
  bool to_pixels_;
  // The glyphs added but not yet shown.
  GlyphRun run_;
  // The size of the page being drawn, set by draw() before the marks are tested against it.
  double width_ = 0;
  double height_ = 0;
};

}  // namespace

// The lines are collected in one path and stroked once at the end. Save and restore keep the clip
// and the line width from reaching later marks.
void stroke_hatch(cairo_t* context, const RectMark& rect) {
  cairo_save(context);
  cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
  // Slanted lines run from the top edge to the bottom edge without regard to the sides; the clip
  // cuts off what sticks out.
  cairo_clip(context);
  cairo_set_line_width(context, kHatchLine);
  const bool rows = rect.hatch == Hatch::Horizontal || rect.hatch == Hatch::Square;
  const bool columns = rect.hatch == Hatch::Vertical || rect.hatch == Hatch::Square;
  const bool rising = rect.hatch == Hatch::Rising || rect.hatch == Hatch::Diagonal;
  const bool falling = rect.hatch == Hatch::Falling || rect.hatch == Hatch::Diagonal;
  // Lines on a grid fixed to the page, so neighbouring rectangles match.
  const double first_row = std::ceil(rect.y / kHatchSpacing) * kHatchSpacing;
  // With a spacing of 480, a rectangle starting at 500 gets its first line at 960, the same line a
  // neighbour starting at 700 gets.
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
  // y grows downwards, so a line of constant x + y climbs to the right. The sums run from the top
  // left corner to the bottom right one.
  if (rising)  // x + y = sum
    for (double sum = std::ceil((rect.x + rect.y) / kHatchSpacing) * kHatchSpacing;
         sum < rect.x + rect.width + rect.y + rect.height; sum += kHatchSpacing) {
      cairo_move_to(context, sum - rect.y, rect.y);
      cairo_line_to(context, sum - rect.y - rect.height, rect.y + rect.height);
    }
  // The differences run from the bottom left corner, where x - y is least, to the top right one.
  if (falling)  // x - y = difference
    for (double difference = std::ceil((rect.x - rect.y - rect.height) / kHatchSpacing) * kHatchSpacing;
         difference < rect.x + rect.width - rect.y; difference += kHatchSpacing) {
      cairo_move_to(context, difference + rect.y, rect.y);
      cairo_line_to(context, difference + rect.y + rect.height, rect.y + rect.height);
    }
  cairo_stroke(context);
  cairo_restore(context);
}

// GlyphImages uses these options as well as the painter, so that a glyph drawn alone has the same
// outline as on the page. Unhinted metrics keep advances from being rounded to whole pixels.
void set_page_font_options(cairo_font_options_t* options) {
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
}

// Gives up this object's own reference; cairo may hold others.
CairoFaces::~CairoFaces() {
  for (auto& [face, cairo_face] : faces_) cairo_font_face_destroy(cairo_face);
}

// Makes a cairo face once for each FreeType face. It stays owned by this object, so callers do not
// destroy it, and the FreeType face must live on behind it.
cairo_font_face_t* CairoFaces::get(FT_Face face) {
  auto found = faces_.find(face);
  if (found != faces_.end()) return found->second;
  cairo_font_face_t* made = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
  faces_.emplace(face, made);
  return made;
}

void draw_page(cairo_t* context, const Page& page, FontFaces& faces, CairoFaces& cairo_faces, bool to_pixels) {
  Painter(context, faces, cairo_faces, to_pixels).draw(page);
}

}  // namespace bv::render
