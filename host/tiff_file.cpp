#include "host/tiff_file.h"

#include <tiffio.h>

#include <cstring>

namespace host {

namespace {

constexpr std::uint64_t kMaxPixels = 100'000'000;
constexpr unsigned kHalfIntensity = 128;

// libtiff reads from the bytes in memory through these.
struct MemoryFile {
  const std::string* bytes = nullptr;
  toff_t pos = 0;
};

tsize_t read_proc(thandle_t handle, tdata_t buffer, tsize_t size) {
  auto* f = static_cast<MemoryFile*>(handle);
  if (size <= 0 || f->pos >= f->bytes->size()) return 0;
  const auto n = std::min<toff_t>(static_cast<toff_t>(size), f->bytes->size() - f->pos);
  std::memcpy(buffer, f->bytes->data() + f->pos, n);
  f->pos += n;
  return static_cast<tsize_t>(n);
}
tsize_t write_proc(thandle_t, tdata_t, tsize_t) { return 0; }
toff_t seek_proc(thandle_t handle, toff_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(handle);
  toff_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->bytes->size() : 0;
  f->pos = base + offset;
  return f->pos;
}
int close_proc(thandle_t) { return 0; }
toff_t size_proc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes->size(); }
int map_proc(thandle_t, tdata_t*, toff_t*) { return 0; }
void unmap_proc(thandle_t, tdata_t, toff_t) {}

bool dark(std::uint32_t abgr) {
  const unsigned r = TIFFGetR(abgr), g = TIFFGetG(abgr), b = TIFFGetB(abgr);
  return (299 * r + 587 * g + 114 * b) / 1000 < kHalfIntensity;
}

}  // namespace

std::optional<Bitmap> decode_tiff(const std::string& bytes) {
  // The preview draws what it can and says nothing about a broken picture.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  MemoryFile file{&bytes, 0};
  TIFF* tif = TIFFClientOpen("picture", "rm", &file, read_proc, write_proc, seek_proc, close_proc, size_proc, map_proc,
                             unmap_proc);
  if (tif == nullptr) return std::nullopt;
  std::uint32_t width = 0, height = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  std::optional<Bitmap> out;
  if (width > 0 && height > 0 && static_cast<std::uint64_t>(width) * height <= kMaxPixels) {
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
    if (TIFFReadRGBAImageOriented(tif, width, height, raster.data(), ORIENTATION_TOPLEFT, 0) != 0) {
      Bitmap b;
      b.width = static_cast<int>(width);
      b.height = static_cast<int>(height);
      b.rows.assign(height, std::string((width + 7) / 8, '\xFF'));
      for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
          if (dark(raster[static_cast<std::size_t>(y) * width + x]))
            b.rows[y][x / 8] = static_cast<char>(static_cast<unsigned char>(b.rows[y][x / 8]) & ~(0x80u >> (x % 8)));
      out = std::move(b);
    }
  }
  TIFFClose(tif);
  return out;
}

}  // namespace host
