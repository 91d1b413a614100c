#pragma once
// The PDF of a job, written page by page as the pages end: the marks of a
// page become one content stream (text in the printer's faces, boxes, the
// cross-hatch lines) and its dots one image mask per band of rows that
// hold any; the faces used are embedded once, at the end, each cut down to
// the glyphs the document uses. Every byte goes to a sink as it is made,
// so that a long job costs the memory of one page.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "render/page.h"
#include "render/private/font_faces.h"

namespace bv::render {

class PdfDocument {
 public:
  // Takes the bytes in order; false when they could not be written.
  using Sink = std::function<bool(std::string_view bytes)>;
  PdfDocument(FontFaces& faces, Sink sink);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Each false once the sink has failed.
  bool add_page(const Page& page);
  bool finish();

 private:
  struct EmbeddedFont {
    FT_Face face = nullptr;
    int object = 0;  // the Type0 font
    // By glyph number: its width in 1/1000 em (-1 for a glyph not used)
    // and the character it shows.
    std::vector<double> widths;
    std::vector<char32_t> characters;
  };

  int new_object();
  void begin_object(int number);
  void write_stream(int number, const std::string& dictionary, const std::string& data, std::size_t length1 = 0);
  bool flush();
  std::size_t font_for(FT_Face face);  // its place in fonts_
  void write_font(EmbeddedFont& font, std::size_t index);

  struct Deflater;
  FontFaces& faces_;
  Sink sink_;
  std::unique_ptr<Deflater> deflater_;
  bool failed_ = false;
  std::string out_;                        // bytes not yet given to the sink
  std::uint64_t sent_ = 0;                 // bytes given to it
  std::vector<std::uint64_t> offsets_{0};  // each object's place, from object 1
  std::vector<int> page_objects_;
  std::vector<EmbeddedFont> fonts_;
  std::string content_;  // the page being made
};

}  // namespace bv::render
