#pragma once
// Where the printed pages go: one PDF with a page per sheet, and/or one PNG
// per sheet (a printf pattern such as page-%03d.png, grey at N dots per
// inch). A file that cannot be written is a failure with its message.
#include <memory>
#include <optional>
#include <string>

#include "host/png_file.h"
#include "render/font_library.h"
#include "render/page.h"
#include "render/result.h"

namespace bv::render {

struct OutputPlan {
  std::string pdf_path;     // empty: no PDF; "-": standard output
  std::string png_pattern;  // empty: no PNG; else a pattern that png_name takes
  int dpi = 300;
};

class PageSurface {
 public:
  // Opens the PDF file (before any page, so that a file that cannot be
  // written is found before the stream is printed).
  static Result<PageSurface> open(const OutputPlan& plan, FontLibrary& fonts);
  PageSurface(PageSurface&&) noexcept;
  PageSurface& operator=(PageSurface&&) noexcept;
  ~PageSurface();

  // Draws the page into the PDF and writes its PNG; nothing when both went.
  [[nodiscard]] std::optional<Failure> add_page(const Page& page);
  // Completes the PDF.
  [[nodiscard]] std::optional<Failure> finish();
  int pages() const;

  struct Impl;

 private:
  explicit PageSurface(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// A page as a grey image, as the PNG output draws it; a failure when the
// page has more dots than an image can hold.
Result<host::GreyImage> draw_grey(const Page& page, FontLibrary& fonts, int dpi);
// The PNG file name of page n (from 1) under a pattern; empty when the
// pattern is not a printf pattern with exactly one whole-number directive.
std::string png_name(const std::string& pattern, int page_number);

}  // namespace bv::render
