#pragma once
// The glyphs of a pixel page, each drawn once by cairo at a pixel origin
// and kept: cairo places a glyph on whole pixels of its image surfaces, so
// the coverage a glyph leaves is the same wherever it lands, and a page of
// text is a page of copies.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/private/cairo_drawing.h"
#include "render/private/font_faces.h"

namespace bv::render {

struct GlyphImage {
  // The first pixel, from the pixel the glyph's origin rounds to.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // 255 is ink; the rows `stride` bytes apart, a whole number of 16 bytes
  // padded with no ink, so that a row is laid over the page in whole
  // vectors.
  int stride = 0;
  std::vector<std::uint8_t> coverage;
  // The ink box of the glyph's outline in 1/256 pixel from its origin (as
  // cairo keeps it, to tell whether the glyphs of a run overlap).
  std::int64_t box_left = 0;
  std::int64_t box_top = 0;
  std::int64_t box_right = 0;
  std::int64_t box_bottom = 0;
};

class GlyphImages {
 public:
  GlyphImages(CairoFaces& cairo_faces, int dpi);
  GlyphImages(const GlyphImages&) = delete;
  GlyphImages& operator=(const GlyphImages&) = delete;
  ~GlyphImages();
  const GlyphImage& get(const GlyphShape& shape);

 private:
  struct Key {
    FT_Face face;
    FT_UInt index;
    double x_scale;
    double y_scale;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  GlyphImage draw(const GlyphShape& shape);

  CairoFaces& cairo_faces_;
  double pixels_per_unit_;
  cairo_font_options_t* options_;
  std::unordered_map<Key, GlyphImage, KeyHash> images_;
};

// A position in pixels in cairo's fixed point, 1/256 pixel, rounded as
// cairo rounds it (to nearest, ties to even).
std::int64_t to_fixed(double pixels);

}  // namespace bv::render
