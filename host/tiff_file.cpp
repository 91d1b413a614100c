#include "host/tiff_file.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace host {

namespace {

constexpr std::uint64_t kMaxPixels = 100'000'000;
constexpr std::uint64_t kLargestRow = 4u << 20;    // bytes of a decoded row, or of its RGBA pixels
constexpr std::uint64_t kLargestBand = 16u << 20;  // bytes of a band of rows, or of libtiff's buffers for it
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

// How a picture's rows come out of libtiff.
enum class Reading {
  Scanlines,  // one strip plane: decoded a scanline at a time and converted by libtiff's own routine
  Bands,      // tiles, planes, subsampled colour: a tile's or strip's height of rows at a time
};

}  // namespace

struct TiffRows::State {
  MemoryFile file;
  TIFF* tif = nullptr;
  TIFFRGBAImage image{};
  bool image_begun = false;
  int width = 0;
  int height = 0;
  Reading reading = Reading::Scanlines;
  // The picture is shown top row first and left to right, whatever order
  // the file's rows and pixels are in.
  bool flip_rows = false;
  bool flip_pixels = false;
  int given = 0;  // rows handed out
  bool failed = false;
  std::vector<std::uint32_t> pixels;  // RGBA, a row (scanlines) or a band
  // Scanlines
  std::vector<unsigned char> scanline;
  std::string kept_rows;  // a bottom-up picture, whole, as 1-bit rows one after the other
  bool rows_kept = false;
  // Bands
  std::uint32_t band_rows = 0;
  long loaded_band = -1;

  ~State() {
    if (image_begun) TIFFRGBAImageEnd(&image);
    if (tif != nullptr) TIFFClose(tif);
  }

  std::size_t row_bytes() const { return (static_cast<std::size_t>(width) + 7) / 8; }

  void to_bits(const std::uint32_t* row_pixels, std::string& row) const {
    row.assign(row_bytes(), '\xFF');
    for (int x = 0; x < width; ++x)
      if (dark(row_pixels[flip_pixels ? width - 1 - x : x]))
        row[static_cast<std::size_t>(x) / 8] =
            static_cast<char>(static_cast<unsigned char>(row[static_cast<std::size_t>(x) / 8]) & ~(0x80u >> (x % 8)));
  }

  // File row `y` of a strip picture, the next one the decoder has not passed.
  bool read_scanline(std::uint32_t y, std::string* row) {
    if (TIFFReadScanline(tif, scanline.data(), y, 0) < 0) return false;
    if (row != nullptr) {
      image.put.contig(&image, pixels.data(), 0, 0, static_cast<std::uint32_t>(width), 1, 0, 0, scanline.data());
      to_bits(pixels.data(), *row);
    }
    return true;
  }

  bool next_scanline_row(std::string& row, bool keep) {
    if (!flip_rows) return read_scanline(static_cast<std::uint32_t>(given), keep ? &row : nullptr);
    // The file starts with the bottom row: every row is read before the first is shown.
    if (!rows_kept) {
      rows_kept = true;
      kept_rows.reserve(row_bytes() * static_cast<std::size_t>(height));
      for (int y = 0; y < height; ++y) {
        if (!read_scanline(static_cast<std::uint32_t>(y), &row)) return false;
        kept_rows += row;
      }
    }
    if (keep) row = kept_rows.substr(row_bytes() * static_cast<std::size_t>(height - 1 - given), row_bytes());
    return true;
  }

  bool next_band_row(std::string& row, bool keep) {
    const std::uint32_t y = static_cast<std::uint32_t>(flip_rows ? height - 1 - given : given);
    const long band = static_cast<long>(y / band_rows);
    const std::uint32_t first = static_cast<std::uint32_t>(band) * band_rows;
    const std::uint32_t rows = std::min(band_rows, static_cast<std::uint32_t>(height) - first);
    if (band != loaded_band) {
      image.row_offset = static_cast<int>(first);
      image.col_offset = 0;
      if (TIFFRGBAImageGet(&image, pixels.data(), static_cast<std::uint32_t>(width), rows) == 0) return false;
      loaded_band = band;
    }
    if (keep) to_bits(pixels.data() + static_cast<std::size_t>(y - first) * static_cast<std::size_t>(width), row);
    return true;
  }
};

std::optional<TiffRows> TiffRows::open(const std::string& bytes) {
  // The preview draws what it can and says nothing about a broken picture.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  auto s = std::make_shared<State>();
  s->file = MemoryFile{&bytes, 0};
  s->tif = TIFFClientOpen("picture", "rm", &s->file, read_proc, write_proc, seek_proc, close_proc, size_proc, map_proc,
                          unmap_proc);
  if (s->tif == nullptr) return std::nullopt;
  TIFF* tif = s->tif;
  std::uint32_t width = 0, height = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  if (width == 0 || height == 0 || static_cast<std::uint64_t>(width) * height > kMaxPixels ||
      std::uint64_t{width} * sizeof(std::uint32_t) > kLargestRow)
    return std::nullopt;
  char message[1024];
  if (TIFFRGBAImageOK(tif, message) == 0) return std::nullopt;
  if (TIFFRGBAImageBegin(&s->image, tif, 0, message) == 0) return std::nullopt;
  s->image_begun = true;
  if (s->image.put.any == nullptr || s->image.get == nullptr) return std::nullopt;
  s->width = static_cast<int>(width);
  s->height = static_cast<int>(height);
  // libtiff is asked for the rows in the file's own order; the flips are ours.
  const std::uint16_t orientation = s->image.orientation;
  s->image.req_orientation = orientation;
  s->flip_pixels = orientation == ORIENTATION_TOPRIGHT || orientation == ORIENTATION_RIGHTTOP ||
                   orientation == ORIENTATION_BOTRIGHT || orientation == ORIENTATION_RIGHTBOT;
  s->flip_rows = orientation == ORIENTATION_BOTRIGHT || orientation == ORIENTATION_RIGHTBOT ||
                 orientation == ORIENTATION_BOTLEFT || orientation == ORIENTATION_LEFTBOT;

  std::uint16_t subsampling_h = 1, subsampling_v = 1;
  TIFFGetFieldDefaulted(tif, TIFFTAG_YCBCRSUBSAMPLING, &subsampling_h, &subsampling_v);
  const bool subsampled = s->image.photometric == PHOTOMETRIC_YCBCR && (subsampling_h != 1 || subsampling_v != 1);
  if (!TIFFIsTiled(tif) && s->image.isContig && !subsampled) {
    const std::uint64_t scanline = TIFFScanlineSize64(tif);
    if (scanline == 0 || scanline > kLargestRow) return std::nullopt;
    if (s->flip_rows && std::uint64_t{s->row_bytes()} * height > kLargestBand) return std::nullopt;
    s->reading = Reading::Scanlines;
    s->scanline.resize(static_cast<std::size_t>(scanline));
    s->pixels.resize(width);
    return TiffRows(std::move(s));
  }
  std::uint32_t band_rows = 0;
  std::uint64_t buffer = 0;
  if (TIFFIsTiled(tif)) {
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &band_rows);
    buffer = TIFFTileSize64(tif);
  } else {
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &band_rows);
    buffer = TIFFStripSize64(tif);
  }
  band_rows = std::clamp<std::uint32_t>(band_rows, 1, height);
  const std::uint64_t planes = s->image.isContig ? 1 : 4;
  if (std::uint64_t{width} * band_rows * sizeof(std::uint32_t) > kLargestBand || buffer * planes > kLargestBand)
    return std::nullopt;
  s->reading = Reading::Bands;
  s->band_rows = band_rows;
  s->pixels.resize(static_cast<std::size_t>(width) * band_rows);
  return TiffRows(std::move(s));
}

int TiffRows::width() const { return state_->width; }
int TiffRows::height() const { return state_->height; }

bool TiffRows::next_row(std::string& row, bool keep) {
  State& s = *state_;
  if (s.failed || s.given >= s.height) return false;
  const bool read = s.reading == Reading::Scanlines ? s.next_scanline_row(row, keep) : s.next_band_row(row, keep);
  if (!read) {
    s.failed = true;
    return false;
  }
  ++s.given;
  return true;
}

}  // namespace host
