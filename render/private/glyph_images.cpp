/*
 * Turns single glyphs into 8-bit coverage images with cairo and keeps them for reuse. A lookup by
 * face, glyph index and both scales either finds the image or has it drawn: the glyph is measured
 * on a tiny surface, painted on one of its own size, and the inked pixels are cut out. What is
 * kept is relative to the glyph's origin: whole pixels for the image, 1/256 pixel for the ink box.
 */
#include "render/private/glyph_images.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>

#include "render/page.h"

namespace bv::render {

namespace {

// Room around a glyph's ink box for the pixels its edges touch.
constexpr int kMargin = 3;

}  // namespace

// nearbyint follows the current rounding mode, to nearest with ties to even unless a program
// changes it: 1.5 pixels give 384, and half a unit (1/512 pixel) gives 0.
std::int64_t to_fixed(double pixels) { return static_cast<std::int64_t>(std::nearbyint(pixels * 256)); }

// The running hash is shifted and added in between the two scales; with a plain XOR, equal x and y
// scales would cancel out.
std::size_t GlyphImages::KeyHash::operator()(const Key& key) const {
  std::size_t hash = std::hash<const void*>()(key.face) ^ (std::hash<FT_UInt>()(key.index) * 0x9E3779B97F4A7C15ULL);
  hash ^= std::hash<std::uint64_t>()(std::bit_cast<std::uint64_t>(key.x_scale)) + 0x7F4A7C15 + (hash << 6);
  hash ^= std::hash<std::uint64_t>()(std::bit_cast<std::uint64_t>(key.y_scale)) + 0x9E3779B9 + (hash >> 2);
  return hash;
}

// The font options are made once and serve each glyph drawn. They are owned here and freed by the
// destructor.
GlyphImages::GlyphImages(CairoFaces& cairo_faces, int dpi)
    : cairo_faces_(cairo_faces), pixels_per_unit_(dpi / kUnitsPerInch), options_(cairo_font_options_create()) {
  set_page_font_options(options_);
}

GlyphImages::~GlyphImages() { cairo_font_options_destroy(options_); }

// The reference stays good as more glyphs come in: an unordered_map does not move its elements
// when it grows, and nothing here erases them. Glyphs without ink are kept too, so a space is
// measured once.
const GlyphImage& GlyphImages::get(const GlyphShape& shape) {
  const Key key{shape.face, shape.index, shape.x_scale, shape.y_scale};
  auto found = images_.find(key);
  if (found != images_.end()) return found->second;
  return images_.emplace(key, draw(shape)).first->second;
}

// Draws the glyph as the page painter would, on a surface of its own, in
// the same user space (page units scaled to pixels) and the same font.
GlyphImage GlyphImages::draw(const GlyphShape& shape) {
  const double scale = pixels_per_unit_;
  // Shared by the measuring and the drawing, so that the extents belong to exactly the font state
  // the glyph is painted with.
  const auto set_up = [&](cairo_t* context) {
    cairo_scale(context, scale, scale);
    cairo_set_font_options(context, options_);
    cairo_set_font_face(context, cairo_faces_.get(shape.face));
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, shape.x_scale, shape.y_scale);
    cairo_set_font_matrix(context, &matrix);
  };
  GlyphImage image;
  cairo_glyph_t glyph{shape.index, 0, 0};
  cairo_text_extents_t extents{};
  {
    // One pixel is enough here: extents come from the font and the matrices, not from what fits on
    // the surface. They are in user space, hence the factor `scale` below.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* context = cairo_create(probe);
    set_up(context);
    cairo_glyph_extents(context, &glyph, 1, &extents);
    cairo_destroy(context);
    cairo_surface_destroy(probe);
  }
  if (extents.width <= 0 || extents.height <= 0) return image;  // a space: no ink
  image.box_left = to_fixed(extents.x_bearing * scale);
  image.box_top = to_fixed(extents.y_bearing * scale);
  image.box_right = to_fixed((extents.x_bearing + extents.width) * scale);
  image.box_bottom = to_fixed((extents.y_bearing + extents.height) * scale);
  // The glyph's origin on a whole pixel with its ink box inside the surface.
  const double left = std::floor(extents.x_bearing * scale), top = std::floor(extents.y_bearing * scale);
  // With the ink starting at -1.3 pixels, `left` is -2 and origin_x is 5, so the ink starts at
  // 3.7, clear of the margin of 3.
  const int origin_x = kMargin - static_cast<int>(left), origin_y = kMargin - static_cast<int>(top);
  const double far_right = std::ceil((extents.x_bearing + extents.width) * scale) + origin_x + kMargin;
  const double far_bottom = std::ceil((extents.y_bearing + extents.height) * scale) + origin_y + kMargin;
  // Tested as doubles, before the casts to int. The ink box is already set at this point, but the
  // image has no pixels.
  if (far_right > 8192 || far_bottom > 8192) return image;  // no glyph on a sheet is that large
  const int width = static_cast<int>(far_right), height = static_cast<int>(far_bottom);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* context = cairo_create(surface);
  set_up(context);
  // Glyph positions are in user space; cairo_scale multiplies them back to the whole pixel
  // origin_x, origin_y.
  glyph.x = origin_x / scale;
  glyph.y = origin_y / scale;
  cairo_set_source_rgba(context, 0, 0, 0, 1);
  cairo_show_glyphs(context, &glyph, 1);
  cairo_destroy(context);
  // cairo may hold back drawing until a flush, so this comes before the bytes are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Starts as an empty box, first beyond last; last_column stays -1 if no pixel has ink.
  int first_column = width, last_column = -1, first_row = height, last_row = -1;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      if (data[row * stride + column] != 0) {
        first_column = std::min(first_column, column);
        last_column = std::max(last_column, column);
        first_row = std::min(first_row, row);
        last_row = std::max(last_row, row);
      }
  if (last_column >= 0) {
    // Ink from column 4 with the origin at column 5 gives left = -1.
    image.left = first_column - origin_x;
    image.top = first_row - origin_y;
    image.width = last_column - first_column + 1;
    image.height = last_row - first_row + 1;
    // A width of 17 gives a stride of 32. The zeros assigned below are the padding, since only
    // `width` bytes of a row are copied over them.
    image.stride = (image.width + 15) / 16 * 16;
    image.coverage.assign(static_cast<std::size_t>(image.stride) * static_cast<std::size_t>(image.height), 0);
    for (int row = 0; row < image.height; ++row)
      std::memcpy(image.coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(image.stride),
                  data + (first_row + row) * stride + first_column, static_cast<std::size_t>(image.width));
  }
  // `data` points into the surface, so it is released only after the rows are copied.
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace bv::render
