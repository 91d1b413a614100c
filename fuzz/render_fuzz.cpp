// The printer languages of bvrender: any byte stream through the PCL, ESC/P
// (each model) and plain-text printers. Every page they hand out must be
// well formed (a sheet of positive size, finite positions, bit images whose
// dots are all there), and the first page of each is drawn at a low
// resolution and written as a PDF (into /dev/null), so that both drawings
// meet whatever marks a stream can make.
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

// What one sheet may hold: 250,000 marks of at most 48 bytes with their
// order, twice over while a list grows, and the largest sheet's dots.
constexpr std::size_t kMostPageBytes = 2 * kMostMarks * 49 + (12u << 20);

void check(const Page& page) {
  require(finite(page.width) && finite(page.height) && page.width > 0 && page.height > 0, "a sheet has a size");
  require(page.order.size() == page.glyphs.size() + page.rects.size(), "every mark is in the printing order");
  require(page.order.size() <= kMostMarks, "a sheet holds a bounded number of marks");
  // Memory follows the sheet: its marks and its dots' bitmap (a ledger
  // sheet of 11 x 17 inches at 720 x 360 dots holds 8.4 MB of dots).
  require(page.held_bytes() <= kMostPageBytes, "a sheet holds bounded memory");
  for (const GlyphMark& g : page.glyphs)
    require(finite(g.x) && finite(g.baseline) && finite(g.em) && finite(g.advance) && g.em > 0, "a glyph is placed");
  for (const RectMark& r : page.rects)
    require(finite(r.x) && finite(r.y) && finite(r.width) && finite(r.height) && r.width >= 0 && r.height >= 0,
            "a rectangle is placed");
  const PageDots& dots = page.dots;
  require(dots.columns() >= 0 && dots.rows() >= 0 && dots.across() > 0 && dots.down() > 0, "a sheet has its dots");
  require(static_cast<double>(dots.columns()) <= page.width / dots.dot_width() + 1 &&
              static_cast<double>(dots.rows()) <= page.height / dots.dot_height() + 1,
          "the dots are the sheet's");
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
  (void)choose_language(stream.substr(0, 4096));

  PrinterSetup setup;
  setup.fonts = &fonts;
  bool drawn = false;
  const PageOutput output = [&](const Page& page) {
    check(page);
    if (!drawn) {
      drawn = true;
      (void)draw_grey(page, fonts, 12);
      Result<PageSurface> pdf = PageSurface::open(OutputPlan{"/dev/null", "", 300}, fonts);
      require(pdf.ok(), "a PDF can be written into /dev/null");
      require(!pdf.value().add_page(page) && !pdf.value().finish(), "a page goes into a PDF");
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
