#pragma once
// What cairo still draws for the pixel pages: the glyph images
// (render/private/glyph_images.h), from cairo faces made of our FreeType
// faces, and the lines of cross-hatched rectangles. Only render/private/
// includes cairo.
#include <cairo.h>

#include <map>

#include "render/page.h"
#include "render/private/font_faces.h"

namespace bv::render {

// cairo faces made from our FreeType faces, released before the fonts are.
class CairoFaces {
 public:
  CairoFaces() = default;
  CairoFaces(const CairoFaces&) = delete;
  CairoFaces& operator=(const CairoFaces&) = delete;
  ~CairoFaces();
  cairo_font_face_t* get(FT_Face face);

 private:
  std::map<FT_Face, cairo_font_face_t*> faces_;
};

// The font options every page is drawn with: outlines unhinted, grey
// anti-aliasing.
void set_page_font_options(cairo_font_options_t* options);

// The lines of a cross-hatched rectangle (page units) in the source of the
// moment, on a grid fixed to the page.
void stroke_hatch(cairo_t* context, const RectMark& rect);

}  // namespace bv::render
