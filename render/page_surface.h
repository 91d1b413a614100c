#pragma once
// Where the printed pages go: one PDF with a page per sheet, and/or one PNG
// per sheet (a printf pattern such as page-%03d.png, grey at N dots per
// inch). A file that cannot be written is an OutputError with a message.
#include <memory>
#include <stdexcept>
#include <string>

#include "host/png_file.h"
#include "render/font_library.h"
#include "render/page.h"

namespace bv::render {

class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OutputPlan {
  std::string pdf_path;     // empty: no PDF; "-": standard output
  std::string png_pattern;  // empty: no PNG; else a pattern that png_name takes
  int dpi = 300;
};

class PageSurface {
 public:
  PageSurface(const OutputPlan& plan, FontLibrary& fonts);
  ~PageSurface();
  PageSurface(const PageSurface&) = delete;
  PageSurface& operator=(const PageSurface&) = delete;

  void add_page(const Page& page);
  void finish();  // completes the PDF; throws when it could not be written
  int pages() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// A page as a grey image, as the PNG output draws it.
host::GreyImage draw_grey(const Page& page, FontLibrary& fonts, int dpi);
// The PNG file name of page n (from 1) under a pattern; empty when the
// pattern is not a printf pattern with exactly one whole-number directive.
std::string png_name(const std::string& pattern, int page_number);

}  // namespace bv::render
