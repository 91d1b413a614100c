// libpng's simplified interface, as the writer in host/png_file.cpp uses it.
#include "tests/support/png_reader.h"

#include <png.h>

namespace bvtest {

std::optional<RgbImage> decode_png(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  // The format decides what PNG_IMAGE_SIZE returns and what finish_read converts to, so it is set
  // after the header is read and before the buffer is sized. RGB takes three bytes a pixel: a 2 by
  // 2 picture needs 12.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> data(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows without padding, which the loop below relies on. With no
  // background given, transparent pixels are blended onto the buffer, whose zeros make them black.
  if (!png_image_finish_read(&image, nullptr, data.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  RgbImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.reserve(data.size() / 3);
  for (std::size_t i = 0; i + 2 < data.size(); i += 3) out.pixels.push_back(host::Rgb{data[i], data[i + 1], data[i + 2]});
  return out;
}

std::optional<host::GreyImage> read_grey_png(const std::filesystem::path& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return std::nullopt;
  png.format = PNG_FORMAT_GRAY;
  host::GreyImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  // Grey is one byte a pixel, so the size equals width times height.
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace bvtest
