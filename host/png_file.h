#pragma once
// Pictures as PNG files, for the preview's graphics screen and bvrender's
// printed pages: the one place libpng is used to write. The screen is
// written in the mode's exact size with 8-bit palette colour, the palette's
// exact colours (16 entries, or black and white in the 2-colour mode); a page
// in 8-bit grey, its rows compressed as they are made (zlib's fastest level
// without row filters: a page at 300 dots per inch is eight million pixels,
// nearly all of them white, and compressing them is most of the time a page
// takes).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/graphics_screen.h"

namespace host {

// A grey picture, 8 bits a pixel: 0 black, 255 white.
struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row after row, top to bottom
};

// A grey PNG made row by row, top to bottom: only the compressed bytes are
// held, never the picture. Throws RuntimeError (7) when libpng cannot make
// them.
class GreyPngRows {
 public:
  GreyPngRows(int width, int height);
  GreyPngRows(GreyPngRows&&) noexcept;
  GreyPngRows& operator=(GreyPngRows&&) noexcept;
  ~GreyPngRows();

  int width() const;
  // The next row: `width` bytes, 0 black, 255 white.
  void add_row(const std::uint8_t* row);
  // The PNG bytes, once every row has been added.
  std::string finish();

  struct Encoder;

 private:
  std::unique_ptr<Encoder> encoder_;
};

// The PNG bytes. Throws RuntimeError (7) when libpng cannot make them.
std::string encode_png(const GraphicsScreen& screen);
std::string encode_png(const GreyImage& image);

// Writes the file as replace_file_atomically does: beside the target, then
// renamed over it, so a failed write leaves no partial file behind. Throws
// RuntimeError.
void write_png_file(const std::filesystem::path& path, const GraphicsScreen& screen);
void write_png_file(const std::filesystem::path& path, const GreyImage& image);
// A page made by GreyPngRows, every row added.
void write_png_file(const std::filesystem::path& path, GreyPngRows& page);

}  // namespace host
