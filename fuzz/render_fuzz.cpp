// The printer languages of bvrender: any byte stream through the PCL, ESC/P
// (each model) and plain-text printers. Every page they hand out must be
// well formed (a sheet of positive size, finite positions, bit images whose
// dots are all there), and the first page of each is drawn at a low
// resolution so that the drawing meets whatever marks a stream can make.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "render/escp_printer.h"
#include "render/font_library.h"
#include "render/page_surface.h"
#include "render/pcl_printer.h"
#include "render/printer_language.h"
#include "render/text_printer.h"

namespace {

using namespace bv::render;

void require(bool rule_kept, const char* rule) {
  if (rule_kept) return;
  std::fprintf(stderr, "fuzz finding: %s\n", rule);
  std::abort();
}

bool finite(double v) { return std::isfinite(v); }

void check(const Page& page) {
  require(finite(page.width) && finite(page.height) && page.width > 0 && page.height > 0, "a sheet has a size");
  require(page.order.size() == page.glyphs.size() + page.rects.size() + page.bitmaps.size(),
          "every mark is in the printing order");
  require(page.order.size() <= kMostMarks && page.bitmap_bytes <= kMostBitmapBytes, "a sheet holds a bounded load");
  for (const GlyphMark& g : page.glyphs)
    require(finite(g.x) && finite(g.baseline) && finite(g.em) && finite(g.advance) && g.em > 0, "a glyph is placed");
  for (const RectMark& r : page.rects)
    require(finite(r.x) && finite(r.y) && finite(r.width) && finite(r.height) && r.width >= 0 && r.height >= 0,
            "a rectangle is placed");
  for (const BitmapMark& b : page.bitmaps) {
    require(b.columns >= 0 && b.rows >= 0 && b.dot_width > 0 && b.dot_height > 0, "a bit image has dots");
    require(b.bits.size() == static_cast<std::size_t>(b.bytes_per_row()) * static_cast<std::size_t>(b.rows),
            "a bit image holds all its rows");
  }
}

// The stream as a pipe hands it out: a few bytes at a time, so that the
// printers meet commands and data cut at every place.
ByteSource::Reader in_pieces(std::string_view stream) {
  return [stream, at = std::size_t{0}](char* buffer, std::size_t room) mutable {
    const std::size_t piece = std::min({room, stream.size() - at, 1 + at % 7});
    std::copy_n(stream.data() + at, piece, buffer);
    at += piece;
    return piece;
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Result<FontLibrary> opened = FontLibrary::open();
  require(opened.ok(), "the fonts are installed");
  FontLibrary& fonts = opened.value();
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  (void)detect_language(stream);

  PrinterSetup setup;
  setup.fonts = &fonts;
  bool drawn = false;
  const PageOutput output = [&](const Page& page) {
    check(page);
    if (!drawn) {
      drawn = true;
      (void)draw_grey(page, fonts, 12);
    }
    return true;
  };
  SkipLog skipped;
  {
    ByteSource source(in_pieces(stream));
    print_pcl(source, setup, output, skipped);
  }
  for (DotMatrixModel model : {DotMatrixModel::Epson9Pin, DotMatrixModel::Epson24Pin, DotMatrixModel::Ibm}) {
    setup.dot_matrix = model;
    drawn = false;
    ByteSource source(in_pieces(stream));
    print_escp(source, setup, output, skipped);
  }
  drawn = false;
  ByteSource source(stream);
  print_text(source, setup, output, skipped);
  return 0;
}
