#include "render/private/pixel_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace bv::render {

namespace {

// Rows drawn at a time: a band of a letter sheet at 300 dots per inch is
// 320 KB, and a band's marks are found among the page's by their rows.
constexpr int kBandRows = 128;

// cairo's rounding of a glyph's place to a whole pixel: halves go up.
int cairo_round(double pixels) { return static_cast<int>(std::floor(pixels + 0.5)); }

// a * b / 255, rounded, as pixman computes it.
std::uint8_t multiply(unsigned a, unsigned b) {
  const unsigned t = a * b + 0x80;
  return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// Coverage `ink` over what is there (exact for no ink and for full ink
// too, so the loop needs no branch).
void over(std::uint8_t* pixels, const std::uint8_t* ink, int count) {
  for (int i = 0; i < count; ++i) pixels[i] = static_cast<std::uint8_t>(ink[i] + multiply(pixels[i], 0xFFu - ink[i]));
}

// Rows [first_row, end_row) and columns [first_column, end_column); empty
// when an end is not past its first.
struct Span {
  int first_row, end_row, first_column, end_column;
};

}  // namespace

PixelPainter::PixelPainter(FontFaces& faces, CairoFaces& cairo_faces, int dpi)
    : faces_(faces), glyph_images_(cairo_faces, dpi), pixels_per_unit_(dpi / kUnitsPerInch) {}

void PixelPainter::draw(const Page& page, int width, int height, const RowSink& row) {
  width_ = width;
  height_ = height;
  stride_ = (width + 3) & ~3;  // cairo's stride for an 8-bit surface
  // Room past the last row for a glyph row's padding (render/private/glyph_images.h).
  band_.resize(static_cast<std::size_t>(stride_) * kBandRows + 16);
  row_.resize(static_cast<std::size_t>(width));
  place(page);
  for (int band_top = 0; band_top < height; band_top += kBandRows) {
    const int band_rows = std::min(kBandRows, height - band_top);
    draw_band(page, band_top, band_rows);
    for (int r = 0; r < band_rows; ++r) {
      const std::uint8_t* coverage = band_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(stride_);
      std::uint8_t* grey = row_.data();
      for (int x = 0; x < width; ++x) grey[x] = static_cast<std::uint8_t>(0xFF - coverage[x]);
      row(grey);
    }
  }
}

void PixelPainter::place(const Page& page) {
  page_width_ = page.width;
  page_height_ = page.height;
  items_.clear();
  glyphs_.clear();
  runs_.clear();
  boxes_.clear();
  hatches_.clear();
  run_face_ = nullptr;
  std::size_t next_glyph = 0, next_rect = 0;
  for (MarkKind kind : page.order) {
    switch (kind) {
      case MarkKind::Glyph: {
        const GlyphMark& glyph = page.glyphs[next_glyph++];
        // Marks far off the sheet are not drawn (nothing of them would show).
        if (glyph.x > -page_width_ && glyph.x < 2 * page_width_ && glyph.baseline > -page_height_ &&
            glyph.baseline < 2 * page_height_)
          place_glyph(glyph);
        break;
      }
      case MarkKind::Rect:
        end_run();
        place_rect(page.rects[next_rect++]);
        break;
    }
  }
  end_run();
}

// Glyphs of one face and size in a row make one run, as the page painter
// hands them to cairo; cairo composites a run whose ink boxes overlap
// through a mask of their sum, and any other run glyph by glyph.
void PixelPainter::place_glyph(const GlyphMark& glyph) {
  const std::optional<GlyphShape> shape = faces_.shape(glyph);
  if (!shape) return;
  if (runs_.empty() || run_face_ == nullptr || shape->face != run_face_ || shape->x_scale != run_x_scale_ ||
      shape->y_scale != run_y_scale_) {
    end_run();
    run_face_ = shape->face;
    run_x_scale_ = shape->x_scale;
    run_y_scale_ = shape->y_scale;
    runs_.push_back(GlyphRun{glyphs_.size(), 0, false});
    run_box_[0] = run_box_[1] = std::numeric_limits<std::int64_t>::max();
    run_box_[2] = run_box_[3] = std::numeric_limits<std::int64_t>::min();
  }
  const GlyphImage& image = glyph_images_.get(*shape);
  const int x = cairo_round(glyph.x * pixels_per_unit_), y = cairo_round(shape->baseline * pixels_per_unit_);
  GlyphRun& run = runs_.back();
  const std::int64_t left = std::int64_t{x} * 256 + image.box_left, right = std::int64_t{x} * 256 + image.box_right;
  const std::int64_t top = std::int64_t{y} * 256 + image.box_top, bottom = std::int64_t{y} * 256 + image.box_bottom;
  if (!run.overlap && left != right && top != bottom)
    run.overlap = right > run_box_[0] && left < run_box_[2] && bottom > run_box_[1] && top < run_box_[3];
  run_box_[0] = std::min(run_box_[0], left);
  run_box_[1] = std::min(run_box_[1], top);
  run_box_[2] = std::max(run_box_[2], right);
  run_box_[3] = std::max(run_box_[3], bottom);
  glyphs_.push_back(PlacedGlyph{&image, x + image.left, y + image.top});
  ++run.count;
}

void PixelPainter::end_run() {
  if (run_face_ == nullptr) return;
  run_face_ = nullptr;
  const GlyphRun& run = runs_.back();
  Item item{ItemKind::Glyphs,
            runs_.size() - 1,
            std::numeric_limits<int>::max(),
            std::numeric_limits<int>::max(),
            std::numeric_limits<int>::min(),
            std::numeric_limits<int>::min()};
  for (std::size_t i = run.first; i < run.first + run.count; ++i) {
    const PlacedGlyph& glyph = glyphs_[i];
    if (glyph.image->width == 0) continue;
    item.left = std::min(item.left, glyph.x);
    item.top = std::min(item.top, glyph.y);
    item.right = std::max(item.right, glyph.x + glyph.image->width);
    item.bottom = std::max(item.bottom, glyph.y + glyph.image->height);
  }
  if (item.left < item.right) items_.push_back(item);
}

void PixelPainter::place_rect(RectMark rect) {
  // The part on the sheet.
  const double right = std::min(rect.x + rect.width, page_width_),
               bottom = std::min(rect.y + rect.height, page_height_);
  rect.x = std::max(rect.x, 0.0);
  rect.y = std::max(rect.y, 0.0);
  rect.width = right - rect.x;
  rect.height = bottom - rect.y;
  if (!(rect.width > 0 && rect.height > 0)) return;
  const double scale = pixels_per_unit_;
  if (rect.fill == Fill::CrossHatch) {
    hatches_.push_back(rect);
    items_.push_back(Item{ItemKind::Hatch, hatches_.size() - 1, static_cast<int>(std::floor(rect.x * scale)) - 1,
                          static_cast<int>(std::floor(rect.y * scale)) - 1,
                          static_cast<int>(std::ceil((rect.x + rect.width) * scale)) + 1,
                          static_cast<int>(std::ceil((rect.y + rect.height) * scale)) + 1});
    return;
  }
  // Edges on whole pixels: lines come out sharp and exactly where they are.
  Box box{static_cast<int>(std::round(rect.x * scale)),
          static_cast<int>(std::round(rect.y * scale)),
          static_cast<int>(std::round((rect.x + rect.width) * scale)),
          static_cast<int>(std::round((rect.y + rect.height) * scale)),
          BoxOp::Ink,
          0xFF};
  if (box.right <= box.left) box.right = box.left + 1;
  if (box.bottom <= box.top) box.bottom = box.top + 1;
  switch (rect.fill) {
    case Fill::Black: break;
    case Fill::White: box.op = BoxOp::Clear; break;
    case Fill::Grey:
      // cairo's alpha: 16 bits, then the top 8 of them.
      box.alpha = static_cast<std::uint8_t>(static_cast<unsigned>(std::clamp(rect.ink, 0.0, 1.0) * 65535.0 + 0.5) >> 8);
      break;
    case Fill::CrossHatch: break;
  }
  boxes_.push_back(box);
  items_.push_back(Item{ItemKind::Box, boxes_.size() - 1, box.left, box.top, box.right, box.bottom});
}

void PixelPainter::draw_band(const Page& page, int band_top, int band_rows) {
  std::memset(band_.data(), 0, static_cast<std::size_t>(stride_) * static_cast<std::size_t>(band_rows));
  const int band_bottom = band_top + band_rows;
  for (const Item& item : items_) {
    if (item.bottom <= band_top || item.top >= band_bottom || item.right <= 0 || item.left >= width_) continue;
    switch (item.kind) {
      case ItemKind::Glyphs: draw_run(item, band_top, band_rows); break;
      case ItemKind::Box: draw_box(boxes_[item.index], band_top, band_rows); break;
      case ItemKind::Hatch: draw_hatch(hatches_[item.index], band_top, band_rows); break;
    }
  }
  stamp_dots(page.dots, band_top, band_rows);
}

void PixelPainter::draw_run(const Item& item, int band_top, int band_rows) {
  const GlyphRun& run = runs_[item.index];
  // What of a rectangle at (x, y) falls in the area [left, right) x [top, bottom).
  const auto span = [](int x, int y, int width, int height, int left, int top, int right, int bottom) {
    return Span{std::max(y, top), std::min(y + height, bottom), std::max(x, left), std::min(x + width, right)};
  };
  const int band_bottom = band_top + band_rows;
  if (!run.overlap) {
    for (std::size_t i = run.first; i < run.first + run.count; ++i) {
      const PlacedGlyph& glyph = glyphs_[i];
      const GlyphImage& image = *glyph.image;
      const Span s = span(glyph.x, glyph.y, image.width, image.height, 0, band_top, width_, band_bottom);
      // A row uncut at either side is laid over whole, padding and all: no
      // ink leaves a pixel as it is, the next row's first ones too.
      const bool whole = s.first_column == glyph.x && s.end_column == glyph.x + image.width;
      const int count = whole ? image.stride : s.end_column - s.first_column;
      for (int y = s.first_row; y < s.end_row; ++y) {
        std::uint8_t* pixels =
            band_.data() + static_cast<std::size_t>(y - band_top) * static_cast<std::size_t>(stride_);
        const std::uint8_t* ink =
            image.coverage.data() + static_cast<std::size_t>(y - glyph.y) * static_cast<std::size_t>(image.stride);
        over(pixels + s.first_column, ink + (s.first_column - glyph.x), count);
      }
    }
    return;
  }
  // The glyphs added up in a mask of the run's part of the band, the mask
  // then laid over the band.
  const Span area =
      span(item.left, item.top, item.right - item.left, item.bottom - item.top, 0, band_top, width_, band_bottom);
  if (area.first_row >= area.end_row || area.first_column >= area.end_column) return;
  const int mask_width = area.end_column - area.first_column;
  mask_.assign(static_cast<std::size_t>(mask_width) * static_cast<std::size_t>(area.end_row - area.first_row), 0);
  for (std::size_t i = run.first; i < run.first + run.count; ++i) {
    const PlacedGlyph& glyph = glyphs_[i];
    const GlyphImage& image = *glyph.image;
    const Span s = span(glyph.x, glyph.y, image.width, image.height, area.first_column, area.first_row, area.end_column,
                        area.end_row);
    for (int y = s.first_row; y < s.end_row; ++y) {
      std::uint8_t* sum =
          mask_.data() + static_cast<std::size_t>(y - area.first_row) * static_cast<std::size_t>(mask_width);
      const std::uint8_t* ink =
          image.coverage.data() + static_cast<std::size_t>(y - glyph.y) * static_cast<std::size_t>(image.stride);
      std::uint8_t* to = sum + (s.first_column - area.first_column);
      const std::uint8_t* from = ink + (s.first_column - glyph.x);
      for (int x = 0; x < s.end_column - s.first_column; ++x)
        to[x] = static_cast<std::uint8_t>(std::min(unsigned{to[x]} + from[x], 0xFFu));
    }
  }
  for (int y = area.first_row; y < area.end_row; ++y) {
    std::uint8_t* pixels = band_.data() + static_cast<std::size_t>(y - band_top) * static_cast<std::size_t>(stride_);
    const std::uint8_t* sum =
        mask_.data() + static_cast<std::size_t>(y - area.first_row) * static_cast<std::size_t>(mask_width);
    over(pixels + area.first_column, sum, area.end_column - area.first_column);
  }
}

void PixelPainter::draw_box(const Box& box, int band_top, int band_rows) {
  const int first_row = std::max(box.top, band_top), end_row = std::min(box.bottom, band_top + band_rows);
  const int left = std::max(box.left, 0), right = std::min(box.right, width_);
  for (int y = first_row; y < end_row; ++y) {
    std::uint8_t* pixels = band_.data() + static_cast<std::size_t>(y - band_top) * static_cast<std::size_t>(stride_);
    if (box.op == BoxOp::Clear || box.alpha == 0xFF) {
      std::memset(pixels + left, box.op == BoxOp::Clear ? 0 : 0xFF, static_cast<std::size_t>(right - left));
      continue;
    }
    for (int x = left; x < right; ++x)
      pixels[x] = static_cast<std::uint8_t>(box.alpha + multiply(pixels[x], 0xFFu - box.alpha));
  }
}

void PixelPainter::draw_hatch(const RectMark& rect, int band_top, int band_rows) {
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(band_.data(), CAIRO_FORMAT_A8, width_, band_rows, stride_);
  cairo_t* context = cairo_create(surface);
  cairo_translate(context, 0, -band_top);
  cairo_scale(context, pixels_per_unit_, pixels_per_unit_);
  cairo_set_source_rgba(context, 0, 0, 0, 1);
  stroke_hatch(context, rect);
  cairo_destroy(context);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

// A dot's edges fall on the pixel grid as a rectangle's do: the pixels
// whose centres it covers. The dots of a row tile the pixels they fall on,
// so a run of them is one span; a dot finer than a pixel shows where it
// holds a pixel's centre.
void PixelPainter::stamp_dots(const PageDots& dots, int band_top, int band_rows) {
  if (dots.blank()) return;
  const double to_device = pixels_per_unit_;
  const auto device_x = [&](int column) {
    return static_cast<int>(std::lround(column * dots.dot_width() * to_device));
  };
  const auto device_y = [&](int row) { return static_cast<int>(std::lround(row * dots.dot_height() * to_device)); };
  const int band_bottom = std::min(height_, band_top + band_rows);
  const double rows_per_pixel = 1 / (dots.dot_height() * to_device);
  int first = std::max(0, static_cast<int>(std::floor(band_top * rows_per_pixel)) - 2);
  for (int row = first; row < dots.rows() && device_y(row) < band_bottom; ++row) {
    const std::uint8_t* bits = dots.row(row);
    if (bits == nullptr) continue;
    const int top = std::max(band_top, device_y(row));
    const int bottom = std::min(band_bottom, device_y(row + 1));
    if (top >= bottom) continue;
    for_each_run(bits, dots.columns(), [&](int first_dot, int count) {
      const int left = std::max(0, device_x(first_dot));
      const int right = std::min(width_, device_x(first_dot + count));
      for (int y = top; y < bottom && left < right; ++y)
        std::memset(band_.data() + static_cast<std::ptrdiff_t>(y - band_top) * stride_ + left, 0xFF,
                    static_cast<std::size_t>(right - left));
    });
  }
}

}  // namespace bv::render
