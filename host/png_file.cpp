// libpng's simplified interface: no setjmp, so nothing is skipped on an error.
#include "host/png_file.h"

#include <png.h>

#include "host/replace_file.h"
#include "host/runtime_error.h"

namespace host {

std::string encode_png(const GraphicsScreen& screen) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(screen.width());
  image.height = static_cast<png_uint_32>(screen.height());
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(screen.colour_count());
  std::vector<png_byte> colormap;
  for (int i = 0; i < screen.colour_count(); ++i) {
    const Rgb c = screen.palette_colour(static_cast<std::uint8_t>(i));
    colormap.insert(colormap.end(), {c.r, c.g, c.b});
  }
  std::vector<png_byte> indexes;
  indexes.reserve(static_cast<std::size_t>(screen.width()) * static_cast<std::size_t>(screen.height()));
  for (int y = 0; y < screen.height(); ++y)
    indexes.insert(indexes.end(), screen.row(y), screen.row(y) + screen.width());

  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, indexes.data(), 0, colormap.data()))
    throw RuntimeError(rt::kOutOfMemory, std::string("PNG: ") + image.message);
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, indexes.data(), 0, colormap.data()))
    throw RuntimeError(rt::kOutOfMemory, std::string("PNG: ") + image.message);
  out.resize(size);
  return out;
}

void write_png_file(const std::filesystem::path& path, const GraphicsScreen& screen) {
  replace_file_atomically(path, encode_png(screen));
}

std::optional<RgbImage> decode_png(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> data(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, data.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  RgbImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.reserve(data.size() / 3);
  for (std::size_t i = 0; i + 2 < data.size(); i += 3) out.pixels.push_back(Rgb{data[i], data[i + 1], data[i + 2]});
  return out;
}

}  // namespace host
