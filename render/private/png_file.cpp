// PNG files through libpng's simplified interface: grey, 8 bits a pixel.
#include <png.h>

#include "render/page_surface.h"

namespace bv::render {

void write_png(const std::string& path, const GreyImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_GRAY;
  // The fast flag accepts a larger file in exchange for quicker compression.
  png.flags = PNG_IMAGE_FLAG_FAST;
  // At one byte a pixel with no padding, the row stride equals the width. libpng returns 0 when
  // the write fails.
  if (png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), image.width, nullptr) == 0) {
    const std::string reason = png.message;
    png_image_free(&png);
    throw OutputError("bvrender: cannot write " + path + " (" + reason + ")");
  }
}

GreyImage read_png(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) throw OutputError("cannot read " + path);
  // Set after the header is read, since that step fills in the file's own format, and before the
  // buffer is sized from it. libpng then converts to grey, so a 100 by 50 image takes 5000 bytes.
  png.format = PNG_FORMAT_GRAY;
  GreyImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
    png_image_free(&png);
    throw OutputError("cannot read " + path);
  }
  return image;
}

}  // namespace bv::render
