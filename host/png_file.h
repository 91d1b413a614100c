#pragma once
// The graphics screen as a PNG file: the mode's exact size, 8-bit palette
// colour with the palette's exact colours (16 entries, or black and white in
// the 2-colour mode). The reader is for tests and tools that compare images.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/graphics_screen.h"

namespace host {

std::string encode_png(const GraphicsScreen& screen);

// Replaces the file at once: a failed write leaves no partial file behind.
// Throws RuntimeError.
void write_png_file(const std::filesystem::path& path, const GraphicsScreen& screen);

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row after row
  Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
// Any PNG (palette, grey or RGB, with or without alpha, any bit depth) as RGB;
// nothing when the bytes are not a PNG libpng can read.
std::optional<RgbImage> decode_png(const std::string& bytes);

}  // namespace host
