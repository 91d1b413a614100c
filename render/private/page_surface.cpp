// The page surface: the PDF file (render/private/pdf_document.h) and the
// PNG pages (render/private/pixel_painter.h).
#include "render/page_surface.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "host/pending_file.h"
#include "host/runtime_error.h"
#include "render/private/cairo_drawing.h"
#include "render/private/font_faces.h"
#include "render/private/pdf_document.h"
#include "render/private/pixel_painter.h"

namespace bv::render {

namespace {

// At least one dot, so a very small page still has an image: 8.5 inches at 300 dpi give 2550, and
// a hundredth of a dot gives 1.
int pixels(double units, int dpi) { return std::max(1, static_cast<int>(std::lround(units * dpi / kUnitsPerInch))); }

// The host's reason, without the file name it starts with.
std::string reason_for(const host::RuntimeError& error, const std::string& path) {
  // "a.pdf: No space left" becomes "No space left", as the messages built here name the file
  // themselves. A reason without that prefix is passed on whole.
  const std::string what = error.what();
  const std::string named = path + ": ";
  return what.starts_with(named) ? what.substr(named.size()) : what;
}

Failure too_large(int width, int height) {
  return Failure{"bvrender: a page of " + std::to_string(width) + " x " + std::to_string(height) +
                 " dots is too large"};
}

// The limit holds for each side by itself, not for their product.
bool drawable(int width, int height) {
  return width <= PixelPainter::kLargestImage && height <= PixelPainter::kLargestImage;
}

}  // namespace

// The state behind PageSurface. Members are destroyed from the last to the first, and the order
// matters: the pixel painter goes before the cairo faces it was given, and the PDF document before
// the file its sink writes to.
struct PageSurface::Impl {
  OutputPlan plan;
  // Held by reference: the library has to outlive the surface.
  FontLibrary& fonts;
  CairoFaces cairo_faces;
  // The PDF goes to standard output, or beside its file until it is complete.
  bool pdf_wanted = false;
  bool pdf_to_standard_output = false;
  // Empty when the PDF goes to standard output or none is wanted.
  std::optional<host::PendingFile> pdf_file;
  std::string pdf_reason;  // why a write failed, in the host's words
  // Made with the first page, not when the surface is opened.
  std::optional<PdfDocument> pdf;
  // Pages begun so far; also the number put into a PNG's name, so the first is 1.
  int pages = 0;
  // The PNG pages' painter, made with the first of them.
  std::optional<PixelPainter> pixel_painter;

  Impl(const OutputPlan& output_plan, FontLibrary& font_library) : plan(output_plan), fonts(font_library) {}
  // The sink of the PdfDocument, which knows only true and false. An exception from the host is
  // caught here and its reason kept for pdf_not_written; a short write to standard output leaves
  // no reason.
  bool write_pdf(std::string_view bytes) {
    if (pdf_to_standard_output) return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    try {
      pdf_file->write(bytes);
    } catch (const host::RuntimeError& error) {
      pdf_reason = reason_for(error, pdf_file->target().string());
      return false;
    }
    return true;
  }
  // Without a reason the brackets are left out too.
  Failure pdf_not_written() const {
    return Failure{"bvrender: cannot write " + plan.pdf_path + (pdf_reason.empty() ? "" : " (" + pdf_reason + ")")};
  }
};

// The file is opened here, before anything is drawn, so a path that cannot be opened is reported
// before the first page. A path of "-" means standard output.
Result<PageSurface> PageSurface::open(const OutputPlan& plan, FontLibrary& fonts) {
  auto impl = std::make_unique<Impl>(plan, fonts);
  impl->pdf_wanted = !plan.pdf_path.empty();
  impl->pdf_to_standard_output = plan.pdf_path == "-";
  if (impl->pdf_wanted && !impl->pdf_to_standard_output) {
    try {
      impl->pdf_file = host::PendingFile::open_beside(plan.pdf_path);
    } catch (const host::RuntimeError& error) {
      impl->pdf_reason = reason_for(error, plan.pdf_path);
      return impl->pdf_not_written();
    }
  }
  return PageSurface(std::move(impl));
}

PageSurface::PageSurface(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PageSurface::PageSurface(PageSurface&&) noexcept = default;
PageSurface& PageSurface::operator=(PageSurface&&) noexcept = default;

PageSurface::~PageSurface() {
  if (impl_ == nullptr) return;  // moved from
  // The cairo faces held by the Impl are released first, as cairo's static data should be reset
  // only when its objects are no longer in use.
  impl_.reset();
  // cairo keeps recently used fonts alive in its caches; they go before the
  // FreeType faces behind them do.
  cairo_debug_reset_static_data();
}

int PageSurface::pages() const { return impl_->pages; }

// The PDF comes first and a failure returns at once, so a page that fails there gets no PNG. The
// count goes up either way.
std::optional<Failure> PageSurface::add_page(const Page& page) {
  Impl& surface = *impl_;
  ++surface.pages;
  if (surface.pdf_wanted) {
    // The sink keeps a reference to the Impl, not to this object: the Impl stays where it is on
    // the heap when the PageSurface is moved.
    if (!surface.pdf)
      surface.pdf.emplace(surface.fonts.faces(),
                          [&surface](std::string_view bytes) { return surface.write_pdf(bytes); });
    if (!surface.pdf->add_page(page)) return surface.pdf_not_written();
  }
  if (surface.plan.png_pattern.empty()) return std::nullopt;
  const int width = pixels(page.width, surface.plan.dpi), height = pixels(page.height, surface.plan.dpi);
  if (!drawable(width, height)) return too_large(width, height);
  if (!surface.pixel_painter)
    surface.pixel_painter.emplace(surface.fonts.faces(), surface.cairo_faces, surface.plan.dpi);
  const std::string path = png_name(surface.plan.png_pattern, surface.pages);
  try {
    // The rows are compressed as they are drawn; the page is then put in
    // place whole, or left as it was when a signal ends the run.
    host::GreyPngRows rows(width, height);
    surface.pixel_painter->draw(page, width, height, [&rows](const std::uint8_t* row) { rows.add_row(row); });
    // Lives to the end of the try block, so it covers writing the file but not the longer work of
    // drawing the page.
    const host::FatalSignalsHeld held;
    host::write_png_file(path, rows);
  } catch (const host::RuntimeError& error) {
    return Failure{"bvrender: cannot write " + path + " (" + reason_for(error, path) + ")"};
  }
  return std::nullopt;
}

// Ends the PDF; the PNG pages were each written by add_page and need nothing more. pdf_wanted is
// cleared, so a second call does nothing.
std::optional<Failure> PageSurface::finish() {
  Impl& surface = *impl_;
  if (!surface.pdf_wanted) return std::nullopt;
  bool ok = !surface.pdf || surface.pdf->finish();
  surface.pdf.reset();
  surface.pdf_wanted = false;
  if (surface.pdf_to_standard_output) {
    // The flush stands before `ok` in the condition, so buffered bytes are pushed out even after a
    // failure. ferror also catches an error from an earlier write.
    ok = std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && ok;
  } else if (ok) {
    try {
      // Reached only when the document was ended without a failure, so an incomplete PDF is not
      // committed.
      surface.pdf_file->commit();
    } catch (const host::RuntimeError& error) {
      surface.pdf_reason = reason_for(error, surface.pdf_file->target().string());
      ok = false;
    }
  }
  surface.pdf_file.reset();
  if (!ok) return surface.pdf_not_written();
  return std::nullopt;
}

// Draws one page into memory, its rows one after another without padding. The cairo faces are made
// for this call, and the painter, a temporary, is gone before they are.
Result<host::GreyImage> draw_grey(const Page& page, FontLibrary& fonts, int dpi) {
  host::GreyImage image;
  image.width = pixels(page.width, dpi);
  image.height = pixels(page.height, dpi);
  if (!drawable(image.width, image.height)) return too_large(image.width, image.height);
  image.pixels.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  CairoFaces cairo_faces;
  PixelPainter(fonts.faces(), cairo_faces, dpi)
      .draw(page, image.width, image.height,
            [&image](const std::uint8_t* row) { image.pixels.insert(image.pixels.end(), row, row + image.width); });
  return image;
}

// Fills a printf-like pattern that must hold exactly one %d: "p%03d.png" with page 7 gives
// "p007.png", "p%3d" pads with spaces, and "%%" stands for one percent sign. With no directive,
// two of them or another letter, the name is empty.
std::string png_name(const std::string& pattern, int page_number) {
  std::string name;
  int directives = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      name += pattern[i];
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      name += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    const bool zeros = j < pattern.size() && pattern[j] == '0';
    int width = 0;
    // Stops once the width has three digits, which keeps it from overflowing; a further digit is
    // then not the 'd' the next test wants.
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && width < 100)
      width = width * 10 + (pattern[j++] - '0');
    if (j >= pattern.size() || pattern[j] != 'd' || ++directives > 1) return {};
    std::string number = std::to_string(page_number);
    if (static_cast<int>(number.size()) < width)
      number.insert(0, static_cast<std::size_t>(width) - number.size(), zeros ? '0' : ' ');
    name += number;
    // Leaves i on the 'd'; the loop's own step moves past it.
    i = j;
  }
  return directives == 1 ? name : std::string();
}

}  // namespace bv::render
