#pragma once
// Reading PNG files back, for the tests that compare pictures: the programs
// only ever write them (host/png_file.h).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/graphics_screen.h"
#include "host/png_file.h"

namespace bvtest {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<host::Rgb> pixels;  // row after row
  host::Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Any PNG (palette, grey or RGB, with or without alpha, any bit depth) as RGB;
// nothing when the bytes are not a PNG libpng can read.
std::optional<RgbImage> decode_png(const std::string& bytes);

// Any PNG file as 8-bit grey; nothing when it cannot be read.
std::optional<host::GreyImage> read_grey_png(const std::filesystem::path& path);

}  // namespace bvtest
