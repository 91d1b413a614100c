#include "render/pcl_raster.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bv::render {

namespace {

constexpr int kLargestRowBytes = 1 << 16;

// The darkness of each colour plane: the luminance it takes away.
constexpr double kCyanInk = 0.30;
constexpr double kMagentaInk = 0.59;
constexpr double kYellowInk = 0.11;

// A 4 x 4 ordered dither over the page dots: a grey dot sets the share of
// them its ink asks for, in a pattern fixed to the page.
constexpr std::array<std::array<int, 4>, 4> kDither = {{{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}}};

unsigned char byte_at(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// A count whose last field value asks for more bytes: each of 255 adds and
// goes on, the first below 255 ends it.
std::size_t extended(std::size_t count, std::size_t field_full, std::string_view data, std::size_t& at) {
  if (count != field_full) return count;
  unsigned char more = 255;
  while (more == 255 && at < data.size()) {
    more = byte_at(data, at++);
    count += more;
  }
  return count;
}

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
    out += extended(command & 0x1F, 31, data, at);
    for (int replaced = 0; replaced < count && at < data.size(); ++replaced, ++at, ++out)
      if (out < row.size()) row[out] = byte_at(data, at);
  }
}

// Method 9: as the delta row, with the replacement either literal (top bit
// clear: four bits of offset, three of count less one) or one byte repeated
// (top bit set: two bits of offset, five of count less two); a full field
// is extended by the bytes after it, offset first.
void replacement_delta_row(std::string_view data, std::vector<std::uint8_t>& row) {
  std::size_t out = 0;
  std::size_t at = 0;
  while (at < data.size() && out < row.size()) {
    const unsigned char command = byte_at(data, at++);
    const bool repeated = (command & 0x80) != 0;
    out += repeated ? extended((command >> 5) & 0x03, 3, data, at) : extended((command >> 3) & 0x0F, 15, data, at);
    std::size_t count =
        repeated ? extended(command & 0x1F, 31, data, at) + 2 : extended(command & 0x07, 7, data, at) + 1;
    if (repeated) {
      if (at >= data.size()) break;
      const std::uint8_t value = byte_at(data, at++);
      for (; count > 0 && out < row.size(); --count) row[out++] = value;
      out += count;
    } else {
      for (; count > 0 && at < data.size(); --count, ++at, ++out)
        if (out < row.size()) row[out] = byte_at(data, at);
    }
  }
}

bool dot_of(const std::vector<std::uint8_t>& plane, int column) {
  return (plane[static_cast<std::size_t>(column / 8)] & (0x80 >> (column % 8))) != 0;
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
    case RasterCompression::ReplacementDeltaRow: replacement_delta_row(data, row); return true;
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

bool PclRaster::set_planes(int simple_color) {
  switch (simple_color) {
    case 1: palette_ = RasterPalette::Black; break;
    case -3: palette_ = RasterPalette::Cmy; break;
    case 3: palette_ = RasterPalette::Rgb; break;
    case -4:
    case 4: palette_ = RasterPalette::Kcmy; break;
    default: return false;
  }
  seeds_.assign(static_cast<std::size_t>(planes()), std::vector<std::uint8_t>(seeds_.empty() ? 0 : seeds_[0].size()));
  plane_ = 0;
  return true;
}

int PclRaster::planes() const {
  switch (palette_) {
    case RasterPalette::Black: return 1;
    case RasterPalette::Cmy:
    case RasterPalette::Rgb: return 3;
    case RasterPalette::Kcmy: return 4;
  }
  return 1;
}

void PclRaster::start(double x, double top, double room) {
  if (active_) return;
  active_ = true;
  left_ = x;
  top_ = top;
  const int fits = std::max(0, static_cast<int>(std::floor(room / row_height() + 1e-6)));
  width_ = source_width_ > 0 ? std::min(source_width_, fits) : fits;
  width_ = std::min(width_, kLargestRowBytes * 8);
  rows_done_ = 0;
  plane_ = 0;
  seeds_.assign(static_cast<std::size_t>(planes()),
                std::vector<std::uint8_t>(static_cast<std::size_t>((width_ + 7) / 8)));
}

bool PclRaster::add_plane(std::string_view data, bool last, Page& page, double& cursor_y) {
  const bool past_height = source_height_ > 0 && rows_done_ >= source_height_;
  bool known = true;
  if (!past_height && plane_ < planes())
    known = decode_raster_row(compression_, data, seeds_[static_cast<std::size_t>(plane_)]);
  if (!last) {
    ++plane_;
    return known;
  }
  // Planes the row did not send are blank.
  for (int plane = plane_ + 1; plane < planes(); ++plane)
    std::fill(seeds_[static_cast<std::size_t>(plane)].begin(), seeds_[static_cast<std::size_t>(plane)].end(), 0);
  plane_ = 0;
  if (past_height) return known;
  if (known) print_row(page, cursor_y);
  cursor_y += row_height();
  ++rows_done_;
  return known;
}

void PclRaster::skip_rows(int rows, double& cursor_y) {
  for (std::vector<std::uint8_t>& seed : seeds_) std::fill(seed.begin(), seed.end(), 0);
  plane_ = 0;
  cursor_y += std::max(0, rows) * row_height();
}

void PclRaster::print_row(Page& page, double y) const {
  PageDots& dots = page.dots;
  if (width_ <= 0 || dots.across() <= 0) return;
  const int across = std::max(1, dots.across() / resolution_);  // page dots per raster dot
  const int down = std::max(1, dots.down() / resolution_);
  const int first_column = dots.column_at(left_);
  const int first_row = dots.row_at(top_ + y);
  const std::size_t bytes = static_cast<std::size_t>((width_ + 7) / 8);
  std::vector<std::uint8_t> black(bytes, 0);
  const auto plane = [this](int index) -> const std::vector<std::uint8_t>& {
    return seeds_[static_cast<std::size_t>(index)];
  };
  for (std::size_t byte = 0; byte < bytes; ++byte) {
    switch (palette_) {
      case RasterPalette::Black: black[byte] = plane(0)[byte]; break;
      case RasterPalette::Cmy: black[byte] = plane(0)[byte] & plane(1)[byte] & plane(2)[byte]; break;
      case RasterPalette::Kcmy:
        black[byte] = static_cast<std::uint8_t>(plane(0)[byte] | (plane(1)[byte] & plane(2)[byte] & plane(3)[byte]));
        break;
      case RasterPalette::Rgb:
        black[byte] = static_cast<std::uint8_t>(~(plane(0)[byte] | plane(1)[byte] | plane(2)[byte]));
        break;
    }
  }
  if (width_ % 8 != 0) black[bytes - 1] &= static_cast<std::uint8_t>(0xFF << (8 - width_ % 8));
  for_each_run(black.data(), width_, [&](int first, int count) {
    for (int row = 0; row < down; ++row) dots.set_run(first_row + row, first_column + first * across, count * across);
  });
  if (palette_ == RasterPalette::Black) return;
  // The colours: grey of their darkness.
  const int colour = palette_ == RasterPalette::Kcmy ? 1 : 0;
  for (int column = 0; column < width_; ++column) {
    if (dot_of(black, column)) continue;
    const bool c = dot_of(plane(colour), column), m = dot_of(plane(colour + 1), column),
               yellow = dot_of(plane(colour + 2), column);
    double ink = (c ? kCyanInk : 0) + (m ? kMagentaInk : 0) + (yellow ? kYellowInk : 0);
    if (palette_ == RasterPalette::Rgb) ink = 1 - ink;  // the bits are the light, not the ink
    if (ink <= 0) continue;
    for (int row = first_row; row < first_row + down; ++row)
      for (int dot = first_column + column * across; dot < first_column + (column + 1) * across; ++dot)
        if (ink * 16 > kDither[static_cast<std::size_t>(row & 3)][static_cast<std::size_t>(dot & 3)] + 0.5)
          dots.set(row, dot);
  }
}

void PclRaster::reset() { *this = PclRaster{}; }

}  // namespace bv::render
