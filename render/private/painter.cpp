#include "render/private/painter.h"

#include <cairo-ft.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "render/symbol_sets.h"

namespace bv::render {

namespace {

constexpr double kHatchSpacing = kUnitsPerInch / 15;
constexpr double kHatchLine = kUnitsPerInch / 300;

struct GlyphRun {
  FT_Face face = nullptr;
  double x_scale = 0;
  double y_scale = 0;
  std::vector<cairo_glyph_t> glyphs;
};

class Painter {
 public:
  Painter(cairo_t* cr, FontFaces& faces, CairoFaces& cairo_faces, bool to_pixels)
      : cr_(cr), faces_(faces), cairo_faces_(cairo_faces), to_pixels_(to_pixels) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
  }

  void draw(const Page& page) {
    width_ = page.width;
    height_ = page.height;
    std::size_t glyph = 0, rect = 0, bitmap = 0;
    for (MarkKind kind : page.order) {
      switch (kind) {
        case MarkKind::Glyph:
          if (near_the_sheet(page.glyphs[glyph].x, page.glyphs[glyph].baseline)) add(page.glyphs[glyph]);
          ++glyph;
          break;
        case MarkKind::Rect: {
          flush();
          RectMark r = page.rects[rect++];
          if (clip(r.x, r.y, r.width, r.height)) fill(r);
          break;
        }
        case MarkKind::Bitmap: {
          flush();
          const BitmapMark& b = page.bitmaps[bitmap++];
          if (near_the_sheet(b.x, b.y) && b.columns * b.dot_width < 4 * width_ && b.rows * b.dot_height < 4 * height_)
            stamp(b);
          break;
        }
      }
    }
    flush();
  }

 private:
  // Marks far off the sheet are not drawn: nothing of them would show, and
  // cairo's coordinates do not reach arbitrarily far.
  bool near_the_sheet(double x, double y) const {
    return x > -width_ && x < 2 * width_ && y > -height_ && y < 2 * height_;
  }
  bool clip(double& x, double& y, double& w, double& h) const {
    const double x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    x = std::max(x, 0.0);
    y = std::max(y, 0.0);
    w = x1 - x;
    h = y1 - y;
    return w > 0 && h > 0;
  }

  void ink(double share) {
    if (to_pixels_) {
      cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
      cairo_set_source_rgba(cr_, 0, 0, 0, share);
    } else {
      cairo_set_source_rgb(cr_, 1 - share, 1 - share, 1 - share);
    }
  }
  void paper() {
    if (to_pixels_)
      cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    else
      cairo_set_source_rgb(cr_, 1, 1, 1);
  }

  // On a pixel image, edges fall on whole pixels: lines and dots come out
  // sharp and exactly where they are.
  void snapped_rectangle(double x0, double y0, double x1, double y1) {
    if (to_pixels_) {
      cairo_user_to_device(cr_, &x0, &y0);
      cairo_user_to_device(cr_, &x1, &y1);
      x0 = std::round(x0);
      y0 = std::round(y0);
      x1 = std::round(x1);
      y1 = std::round(y1);
      if (x1 <= x0) x1 = x0 + 1;
      if (y1 <= y0) y1 = y0 + 1;
      cairo_device_to_user(cr_, &x0, &y0);
      cairo_device_to_user(cr_, &x1, &y1);
    }
    cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
  }

  void add(const GlyphMark& g) {
    FT_Face face = nullptr;
    double x_scale = g.em, y_scale = g.em, y = g.baseline;
    if (is_cell_filling(g.code)) {
      face = faces_.cell_face();
      const double natural = faces_.advance_em(face, g.code);
      if (g.advance > 0 && natural > 0) x_scale = g.advance / natural;
      y_scale = g.em / (faces_.cell_top_em - faces_.cell_bottom_em);
      y = g.baseline - 0.75 * g.em + faces_.cell_top_em * y_scale;
    } else {
      face = faces_.face_for(g.style, g.code);
      if (face == nullptr) return;
      const double natural = faces_.advance_em(face, g.code);
      if (g.fixed_pitch && faces_.is_monospaced(face) && g.advance > 0 && natural > 0) x_scale = g.advance / natural;
    }
    if (face != run_.face || x_scale != run_.x_scale || y_scale != run_.y_scale) {
      flush();
      run_.face = face;
      run_.x_scale = x_scale;
      run_.y_scale = y_scale;
    }
    run_.glyphs.push_back(cairo_glyph_t{FT_Get_Char_Index(face, g.code), g.x, y});
  }

  void flush() {
    if (run_.glyphs.empty()) return;
    cairo_set_font_face(cr_, cairo_faces_.get(run_.face));
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, run_.x_scale, run_.y_scale);
    cairo_set_font_matrix(cr_, &matrix);
    ink(1);
    cairo_show_glyphs(cr_, run_.glyphs.data(), static_cast<int>(run_.glyphs.size()));
    run_.glyphs.clear();
  }

  void fill(const RectMark& r) {
    switch (r.fill) {
      case Fill::Black: ink(1); break;
      case Fill::White: paper(); break;
      case Fill::Grey: ink(r.ink); break;
      case Fill::CrossHatch: hatch(r); return;
    }
    snapped_rectangle(r.x, r.y, r.x + r.width, r.y + r.height);
    cairo_fill(cr_);
    if (to_pixels_) cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  }

  void hatch(const RectMark& r) {
    cairo_save(cr_);
    cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    cairo_clip(cr_);
    ink(1);
    cairo_set_line_width(cr_, kHatchLine);
    const bool rows = r.hatch == Hatch::Horizontal || r.hatch == Hatch::Square;
    const bool columns = r.hatch == Hatch::Vertical || r.hatch == Hatch::Square;
    const bool rising = r.hatch == Hatch::Rising || r.hatch == Hatch::Diagonal;
    const bool falling = r.hatch == Hatch::Falling || r.hatch == Hatch::Diagonal;
    // Lines on a grid fixed to the page, so neighbouring rectangles match.
    const double first_row = std::ceil(r.y / kHatchSpacing) * kHatchSpacing;
    const double first_column = std::ceil(r.x / kHatchSpacing) * kHatchSpacing;
    if (rows)
      for (double y = first_row; y < r.y + r.height; y += kHatchSpacing) {
        cairo_move_to(cr_, r.x, y);
        cairo_line_to(cr_, r.x + r.width, y);
      }
    if (columns)
      for (double x = first_column; x < r.x + r.width; x += kHatchSpacing) {
        cairo_move_to(cr_, x, r.y);
        cairo_line_to(cr_, x, r.y + r.height);
      }
    if (rising)  // x + y = d
      for (double d = std::ceil((r.x + r.y) / kHatchSpacing) * kHatchSpacing; d < r.x + r.width + r.y + r.height;
           d += kHatchSpacing) {
        cairo_move_to(cr_, d - r.y, r.y);
        cairo_line_to(cr_, d - r.y - r.height, r.y + r.height);
      }
    if (falling)  // x - y = d
      for (double d = std::ceil((r.x - r.y - r.height) / kHatchSpacing) * kHatchSpacing; d < r.x + r.width - r.y;
           d += kHatchSpacing) {
        cairo_move_to(cr_, d + r.y, r.y);
        cairo_line_to(cr_, d + r.y + r.height, r.y + r.height);
      }
    cairo_stroke(cr_);
    cairo_restore(cr_);
  }

  void stamp(const BitmapMark& b) {
    if (b.columns <= 0 || b.rows <= 0) return;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A1, b.columns);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, b.columns, b.rows);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(mask);
      return;
    }
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int row_bytes = b.bytes_per_row();
    for (int row = 0; row < b.rows; ++row)
      for (int byte = 0; byte < row_bytes; ++byte) {
        const std::size_t at = static_cast<std::size_t>(row * row_bytes + byte);
        std::uint8_t bits = at < b.bits.size() ? b.bits[at] : 0;
        if constexpr (std::endian::native == std::endian::little) bits = reversed(bits);
        data[row * stride + byte] = bits;
      }
    cairo_surface_mark_dirty(mask);
    double x0 = b.x, y0 = b.y, x1 = b.x + b.columns * b.dot_width, y1 = b.y + b.rows * b.dot_height;
    if (to_pixels_) {
      cairo_user_to_device(cr_, &x0, &y0);
      cairo_user_to_device(cr_, &x1, &y1);
      x0 = std::round(x0), y0 = std::round(y0), x1 = std::round(x1), y1 = std::round(y1);
      cairo_device_to_user(cr_, &x0, &y0);
      cairo_device_to_user(cr_, &x1, &y1);
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, b.columns / (x1 - x0), b.rows / (y1 - y0));
    cairo_matrix_translate(&matrix, -x0, -y0);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    ink(1);
    cairo_mask(cr_, pattern);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(mask);
  }

  static std::uint8_t reversed(std::uint8_t b) {
    b = static_cast<std::uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = static_cast<std::uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return static_cast<std::uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
  }

  cairo_t* cr_;
  FontFaces& faces_;
  CairoFaces& cairo_faces_;
  bool to_pixels_;
  GlyphRun run_;
  double width_ = 0;
  double height_ = 0;
};

}  // namespace

CairoFaces::~CairoFaces() {
  for (auto& [face, cairo_face] : faces_) cairo_font_face_destroy(cairo_face);
}

cairo_font_face_t* CairoFaces::get(FT_Face face) {
  auto found = faces_.find(face);
  if (found != faces_.end()) return found->second;
  cairo_font_face_t* made = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
  faces_.emplace(face, made);
  return made;
}

void draw_page(cairo_t* cr, const Page& page, FontFaces& faces, CairoFaces& cairo_faces, bool to_pixels) {
  Painter(cr, faces, cairo_faces, to_pixels).draw(page);
}

}  // namespace bv::render
