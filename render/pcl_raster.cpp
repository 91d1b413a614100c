#include "render/pcl_raster.h"

#include <algorithm>
#include <cmath>

namespace bv::render {

namespace {

constexpr int kLargestRowBytes = 1 << 16;

unsigned char byte_at(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

void run_length(std::string_view data, std::vector<std::uint8_t>& row) {
  std::size_t out = 0;
  for (std::size_t at = 0; at + 1 < data.size() && out < row.size(); at += 2)
    for (int copied = 0; copied <= byte_at(data, at) && out < row.size(); ++copied) row[out++] = byte_at(data, at + 1);
  std::fill(row.begin() + static_cast<long>(out), row.end(), 0);
}

void packbits(std::string_view data, std::vector<std::uint8_t>& row) {
  std::size_t out = 0;
  std::size_t at = 0;
  while (at < data.size() && out < row.size()) {
    const int control = static_cast<signed char>(data[at++]);
    if (control >= 0) {
      for (int copied = 0; copied <= control && at < data.size(); ++copied, ++at)
        if (out < row.size()) row[out++] = byte_at(data, at);
    } else if (control != -128 && at < data.size()) {
      const std::uint8_t value = byte_at(data, at++);
      for (int copied = 0; copied <= -control && out < row.size(); ++copied) row[out++] = value;
    }
  }
  std::fill(row.begin() + static_cast<long>(out), row.end(), 0);
}

// Each command byte: the top three bits are the number of bytes to replace
// less one, the low five the offset from the byte after the last one
// replaced; offset 31 and bytes of 255 extend it.
void delta_row(std::string_view data, std::vector<std::uint8_t>& row) {
  std::size_t out = 0;
  std::size_t at = 0;
  while (at < data.size()) {
    const unsigned char command = byte_at(data, at++);
    const int count = (command >> 5) + 1;
    std::size_t offset = command & 0x1F;
    if (offset == 31) {
      unsigned char more = 255;
      while (more == 255 && at < data.size()) {
        more = byte_at(data, at++);
        offset += more;
      }
    }
    out += offset;
    for (int replaced = 0; replaced < count && at < data.size(); ++replaced, ++at, ++out)
      if (out < row.size()) row[out] = byte_at(data, at);
  }
}

}  // namespace

bool decode_raster_row(int method, std::string_view data, std::vector<std::uint8_t>& row) {
  switch (static_cast<RasterCompression>(method)) {
    case RasterCompression::Unencoded: {
      const std::size_t count = std::min(row.size(), data.size());
      std::copy(data.begin(), data.begin() + static_cast<long>(count), row.begin());
      std::fill(row.begin() + static_cast<long>(count), row.end(), 0);
      return true;
    }
    case RasterCompression::RunLength: run_length(data, row); return true;
    case RasterCompression::PackBits: packbits(data, row); return true;
    case RasterCompression::DeltaRow: delta_row(data, row); return true;
  }
  return false;
}

void PclRaster::set_resolution(int dots_per_inch) {
  if (active_) return;
  static constexpr int kResolutions[] = {75, 100, 150, 200, 300, 600};
  // A resolution the printer lacks becomes the next one it has.
  for (int resolution : kResolutions) {
    resolution_ = resolution;
    if (dots_per_inch <= resolution) break;
  }
}

void PclRaster::start(double x, double y, double room) {
  if (active_) return;
  active_ = true;
  left_ = x;
  const int fits = std::max(0, static_cast<int>(std::floor(room / row_height() + 1e-6)));
  width_ = source_width_ > 0 ? std::min(source_width_, fits) : fits;
  width_ = std::min(width_, kLargestRowBytes * 8);
  rows_done_ = 0;
  seed_.assign(static_cast<std::size_t>((width_ + 7) / 8), 0);
  block_ = BitmapMark{};
  block_.x = left_;
  block_.y = y;
  block_.dot_width = block_.dot_height = row_height();
  block_.columns = width_;
}

bool PclRaster::add_row(std::string_view data, Page& page, double& cursor_y) {
  if (source_height_ > 0 && rows_done_ >= source_height_) return true;
  if (!decode_raster_row(compression_, data, seed_)) return false;
  if (block_.rows == 0) block_.y = cursor_y;
  block_.bits.insert(block_.bits.end(), seed_.begin(), seed_.end());
  ++block_.rows;
  ++rows_done_;
  cursor_y += row_height();
  // Long images go to the page in pieces, so a page break finds them drawn.
  if (block_.rows >= 256) flush(page);
  return true;
}

void PclRaster::skip_rows(int rows, Page& page, double& cursor_y) {
  flush(page);
  std::fill(seed_.begin(), seed_.end(), 0);
  cursor_y += std::max(0, rows) * row_height();
}

void PclRaster::flush(Page& page) {
  if (block_.rows > 0 && block_.columns > 0) {
    bool any = std::any_of(block_.bits.begin(), block_.bits.end(), [](std::uint8_t byte) { return byte != 0; });
    if (any) page.add(block_);
  }
  block_.bits.clear();
  block_.rows = 0;
}

void PclRaster::end(Page& page) {
  if (!active_) return;
  flush(page);
  active_ = false;
}

void PclRaster::reset() { *this = PclRaster{}; }

}  // namespace bv::render
