#pragma once
// The fonts behind the printer faces: Liberation Mono, Sans and Serif
// (metric-compatible with Courier, Helvetica and Times), with DejaVu for the
// characters they lack (box drawing, the PC's symbols). Loaded from the
// Debian font packages on first use; a missing font file is an error that
// names the file.
#include <memory>
#include <stdexcept>

#include "render/page.h"

namespace bv::render {

class FontMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FontFaces;  // the loaded faces, for the page surface

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The natural advance of a character in ems, in the face that draws it.
  double advance_em(const FontStyle& style, char32_t code) const;
  FontFaces& faces() const { return *faces_; }

 private:
  std::unique_ptr<FontFaces> faces_;
};

}  // namespace bv::render
