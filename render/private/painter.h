#pragma once
// Draws one Page onto a cairo context whose user space is in page units: the
// PDF's and the PNG's pages alike. On a pixel image (to_pixels) the edges of
// rectangles and bit images fall on whole pixels and the paper is the
// image's clear alpha.
#include <cairo.h>

#include <map>
#include <vector>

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

// The lines of a cross-hatched rectangle in the source of the moment, on a
// grid fixed to the page.
void stroke_hatch(cairo_t* context, const RectMark& rect);

// The marks of a page; on a PDF (not to_pixels) its dots too, as image masks.
void draw_page(cairo_t* context, const Page& page, FontFaces& faces, CairoFaces& cairo_faces, bool to_pixels);

}  // namespace bv::render
