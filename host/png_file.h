#pragma once
// Pictures as PNG files, for the preview's graphics screen and bvrender's
// printed pages: the one place libpng is used to write. The screen is
// written in the mode's exact size with 8-bit palette colour, the palette's
// exact colours (16 entries, or black and white in the 2-colour mode); a page
// in 8-bit grey with libpng's fast setting (a page at 300 dots per inch is
// eight million pixels: written three times as fast, a fifth larger).
#include <cstdint>
#include <filesystem>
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

// The PNG bytes. Throws RuntimeError (7) when libpng cannot make them.
std::string encode_png(const GraphicsScreen& screen);
std::string encode_png(const GreyImage& image);

// Writes the file as replace_file_atomically does: beside the target, then
// renamed over it, so a failed write leaves no partial file behind. Throws
// RuntimeError.
void write_png_file(const std::filesystem::path& path, const GraphicsScreen& screen);
void write_png_file(const std::filesystem::path& path, const GreyImage& image);

}  // namespace host
