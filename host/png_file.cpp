// libpng's simplified interface: no setjmp, so nothing is skipped on an error.
#include "host/png_file.h"

#include <png.h>

#include <memory>

#include "host/replace_file.h"
#include "host/runtime_error.h"

namespace host {

namespace {

// One pass into a buffer of the largest size the image can take. The buffer
// is left uninitialised: only the pages libpng writes are ever touched, so a
// large page costs the memory of its compressed bytes, not of its pixels.
std::string encode(png_image& image, const void* pixels, png_int_32 row_stride, const void* colour_map) {
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  const auto buffer = std::make_unique_for_overwrite<char[]>(size);
  if (!png_image_write_to_memory(&image, buffer.get(), &size, 0, pixels, row_stride, colour_map)) {
    const std::string reason = image.message;
    png_image_free(&image);
    throw RuntimeError(rt::kOutOfMemory, "PNG: " + reason);
  }
  return std::string(buffer.get(), size);
}

}  // namespace

std::string encode_png(const GraphicsScreen& screen) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(screen.width());
  image.height = static_cast<png_uint_32>(screen.height());
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(screen.colour_count());
  std::vector<png_byte> colour_map;
  for (int index = 0; index < screen.colour_count(); ++index) {
    const Rgb colour = screen.palette_colour(static_cast<std::uint8_t>(index));
    colour_map.insert(colour_map.end(), {colour.r, colour.g, colour.b});
  }
  std::vector<png_byte> indexes;
  indexes.reserve(static_cast<std::size_t>(screen.width()) * static_cast<std::size_t>(screen.height()));
  for (int y = 0; y < screen.height(); ++y)
    indexes.insert(indexes.end(), screen.row(y), screen.row(y) + screen.width());
  return encode(image, indexes.data(), 0, colour_map.data());
}

std::string encode_png(const GreyImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_GRAY;
  png.flags = PNG_IMAGE_FLAG_FAST;
  return encode(png, image.pixels.data(), image.width, nullptr);
}

void write_png_file(const std::filesystem::path& path, const GraphicsScreen& screen) {
  replace_file_atomically(path, encode_png(screen));
}

void write_png_file(const std::filesystem::path& path, const GreyImage& image) {
  replace_file_atomically(path, encode_png(image));
}

}  // namespace host
