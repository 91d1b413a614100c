#pragma once
// The fonts behind the printer faces: Liberation Mono, Sans and Serif
// (metric-compatible with Courier, Helvetica and Times), with DejaVu for the
// characters they lack (box drawing, the PC's symbols), from the Debian font
// packages. All of them are opened at the start, so that a missing font file
// is found before anything is printed.
#include <memory>

#include "render/page.h"
#include "render/result.h"

namespace bv::render {

struct FontFaces;  // the loaded faces, for the page surface

class FontLibrary {
 public:
  // Every face; a failure names the font file that is missing and its
  // Debian package.
  static Result<FontLibrary> open();
  FontLibrary(FontLibrary&&) noexcept;
  FontLibrary& operator=(FontLibrary&&) noexcept;
  ~FontLibrary();

  // The natural advance of a character in ems, in the face that draws it.
  double advance_em(const FontStyle& style, char32_t code) const;
  FontFaces& faces() const { return *faces_; }

 private:
  explicit FontLibrary(std::unique_ptr<FontFaces> faces);
  std::unique_ptr<FontFaces> faces_;
};

}  // namespace bv::render
