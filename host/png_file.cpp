// libpng: the simplified interface for the screen; for pages, libpng's row
// by row writing, whose errors come back by longjmp to the call that met
// them (no object with a destructor lives in those calls).
#include "host/png_file.h"

#include <png.h>

#include <csetjmp>
#include <memory>

#include "host/replace_file.h"
#include "host/runtime_error.h"

namespace host {

namespace {

// A page is eight million pixels at 300 dots per inch, nearly all of them
// paper. zlib's fastest level without row filters makes them in four fifths
// of the time of its level 3 (libpng's "fast" setting), the file a tenth
// larger; every other setting tried (run-length matches, the Up filter)
// took longer for little or nothing.
constexpr int kPageCompressionLevel = 1;

// One pass into a buffer of the largest size the image can take. The buffer
// is left uninitialised: only the pages libpng writes are ever touched, so a
// large picture costs the memory of its compressed bytes, not of its pixels.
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

struct GreyPngRows::Encoder {
  png_structp png = nullptr;
  png_infop info = nullptr;
  int width = 0;
  int rows_left = 0;
  std::string bytes;
  std::string reason;

  ~Encoder() { png_destroy_write_struct(&png, &info); }

  static void on_error(png_structp png, png_const_charp message) {
    static_cast<Encoder*>(png_get_error_ptr(png))->reason = message;
    png_longjmp(png, 1);
  }
  static void on_warning(png_structp, png_const_charp) {}
  static void append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<Encoder*>(png_get_io_ptr(png))->bytes.append(reinterpret_cast<const char*>(data), length);
  }
  static void flush(png_structp) {}

  [[noreturn]] void fail() const { throw RuntimeError(rt::kOutOfMemory, "PNG: " + reason); }

  // Each returns false when libpng failed.
  static bool start(Encoder* encoder) {
    if (setjmp(png_jmpbuf(encoder->png))) return false;
    png_set_write_fn(encoder->png, encoder, append, flush);
    png_set_IHDR(encoder->png, encoder->info, static_cast<png_uint_32>(encoder->width),
                 static_cast<png_uint_32>(encoder->rows_left), 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_filter(encoder->png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(encoder->png, kPageCompressionLevel);
    png_write_info(encoder->png, encoder->info);
    return true;
  }
  static bool row(Encoder* encoder, const std::uint8_t* pixels) {
    if (setjmp(png_jmpbuf(encoder->png))) return false;
    png_write_row(encoder->png, pixels);
    return true;
  }
  static bool end(Encoder* encoder) {
    if (setjmp(png_jmpbuf(encoder->png))) return false;
    png_write_end(encoder->png, nullptr);
    return true;
  }
};

GreyPngRows::GreyPngRows(int width, int height) : encoder_(std::make_unique<Encoder>()) {
  Encoder& encoder = *encoder_;
  encoder.width = width;
  encoder.rows_left = height;
  encoder.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &encoder, Encoder::on_error, Encoder::on_warning);
  if (encoder.png != nullptr) encoder.info = png_create_info_struct(encoder.png);
  if (encoder.info == nullptr) {
    encoder.reason = "out of memory";
    encoder.fail();
  }
  if (!Encoder::start(&encoder)) encoder.fail();
}

GreyPngRows::GreyPngRows(GreyPngRows&&) noexcept = default;
GreyPngRows& GreyPngRows::operator=(GreyPngRows&&) noexcept = default;
GreyPngRows::~GreyPngRows() = default;

int GreyPngRows::width() const { return encoder_->width; }

void GreyPngRows::add_row(const std::uint8_t* row) {
  Encoder& encoder = *encoder_;
  if (encoder.rows_left <= 0) return;
  if (!Encoder::row(&encoder, row)) encoder.fail();
  --encoder.rows_left;
}

std::string GreyPngRows::finish() {
  Encoder& encoder = *encoder_;
  if (encoder.rows_left > 0) {
    // A page cut short is finished with paper.
    const std::vector<std::uint8_t> paper(static_cast<std::size_t>(encoder.width), 0xFF);
    while (encoder.rows_left > 0) add_row(paper.data());
  }
  if (!Encoder::end(&encoder)) encoder.fail();
  return std::move(encoder.bytes);
}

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
  GreyPngRows rows(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    rows.add_row(image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width));
  return rows.finish();
}

void write_png_file(const std::filesystem::path& path, const GraphicsScreen& screen) {
  replace_file_atomically(path, encode_png(screen));
}

void write_png_file(const std::filesystem::path& path, const GreyImage& image) {
  replace_file_atomically(path, encode_png(image));
}

void write_png_file(const std::filesystem::path& path, GreyPngRows& page) {
  replace_file_atomically(path, page.finish());
}

}  // namespace host
