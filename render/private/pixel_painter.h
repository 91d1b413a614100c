#pragma once
// A page drawn as rows of 8-bit grey without a picture of the whole sheet.
// The marks are placed once in pixels (glyph images, boxes on whole pixels),
// then drawn band after band of rows into one buffer, the dots stamped over
// them, and each row handed on as soon as its band is done. The pixels are
// those cairo drew on an image of the whole page: each glyph image is
// cairo's own (render/private/glyph_images.h), composited as cairo
// composites a run of glyphs, and cairo still strokes the cross-hatch lines.
#include <cstdint>
#include <functional>
#include <vector>

#include "render/page.h"
#include "render/private/glyph_images.h"

namespace bv::render {

class PixelPainter {
 public:
  PixelPainter(FontFaces& faces, CairoFaces& cairo_faces, int dpi);
  PixelPainter(const PixelPainter&) = delete;
  PixelPainter& operator=(const PixelPainter&) = delete;

  // Takes each row, top to bottom: `width` bytes, 0 black, 255 white.
  using RowSink = std::function<void(const std::uint8_t* row)>;
  // Draws the page on `width` x `height` pixels (at most kLargestImage on
  // a side).
  void draw(const Page& page, int width, int height, const RowSink& row);

  static constexpr int kLargestImage = 32767;

 private:
  struct PlacedGlyph {
    const GlyphImage* image;
    int x;  // the image's first pixel
    int y;
  };
  struct GlyphRun {
    std::size_t first = 0;
    std::size_t count = 0;
    bool overlap = false;  // composited through a mask, as cairo does then
  };
  enum class BoxOp : std::uint8_t { Ink, Clear };
  struct Box {
    int left, top, right, bottom;
    BoxOp op;
    std::uint8_t alpha;
  };
  enum class ItemKind : std::uint8_t { Glyphs, Box, Hatch };
  struct Item {
    ItemKind kind;
    std::size_t index;
    int left, top, right, bottom;  // the pixels it may touch
  };

  void place(const Page& page);
  void place_glyph(const GlyphMark& glyph);
  void end_run();
  void place_rect(RectMark rect);
  void draw_band(const Page& page, int band_top, int band_rows);
  void draw_run(const Item& item, int band_top, int band_rows);
  void draw_box(const Box& box, int band_top, int band_rows);
  void draw_hatch(const RectMark& rect, int band_top, int band_rows);
  void stamp_dots(const PageDots& dots, int band_top, int band_rows);

  FontFaces& faces_;
  GlyphImages glyph_images_;
  double pixels_per_unit_;
  double page_width_ = 0;  // page units
  double page_height_ = 0;
  int width_ = 0;  // pixels
  int height_ = 0;
  int stride_ = 0;
  // The page's marks in pixels, in printing order.
  std::vector<Item> items_;
  std::vector<PlacedGlyph> glyphs_;
  std::vector<GlyphRun> runs_;
  std::vector<Box> boxes_;
  std::vector<RectMark> hatches_;
  // The run being placed: its font and the glyphs' cairo extents.
  FT_Face run_face_ = nullptr;
  double run_x_scale_ = 0;
  double run_y_scale_ = 0;
  std::int64_t run_box_[4] = {};
  // The band's coverage (255 is ink), a run's mask, and the grey row.
  std::vector<std::uint8_t> band_;
  std::vector<std::uint8_t> mask_;
  std::vector<std::uint8_t> row_;
};

}  // namespace bv::render
