/*
 * Draws into a framebuffer that holds one palette index per byte. set_mode sizes and clears it;
 * before that, or in text mode, the size is zero and every drawing call leaves it empty. Shapes
 * are clipped and then stored through put, where index_for turns an attribute into the index of
 * the current mode, except that fills in the 16-colour modes write whole row spans directly. The
 * public drawing methods, not put, advance generation_, so a shape costs a few bumps at most
 * rather than one per pixel.
 */
#include "host/graphics_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

struct ModeSize {
  int width = 0;
  int height = 0;
  int colours = 0;
};

ModeSize size_of(GraphicsMode mode) {
  switch (mode) {
    case GraphicsMode::Vga16: return {640, 480, 16};
    case GraphicsMode::Ega16: return {640, 350, 16};
    case GraphicsMode::Cga2: return {640, 200, 2};
    // Text mode takes the all-zero size below, so the framebuffer becomes empty and every bounds
    // test against it fails.
    case GraphicsMode::None: break;
  }
  return {};
}

constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kWhite = 1;  // mode 06h's second index
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;

// Nearest whole number, halves to the even neighbour.
long nearest(double value) { return std::lrint(value); }

// Offset along a semi-axis for an offset t on the other one (t may pass it).
double on_ellipse(double along, double other_offset, double other_axis) {
  // A flat ellipse has no extent on this axis; the test also keeps the division below from
  // dividing by zero.
  if (other_axis <= 0) return 0;
  double q = other_offset / other_axis;
  // A rounded scan can pass the tip of the axis, where the root would be of a negative number.
  // With an axis of 2.6 the scan reaches 3, q is about 1.15 and the offset is 0.
  return q * q >= 1 ? 0 : along * std::sqrt(1 - q * q);
}

}  // namespace

const std::array<Rgb, 16>& standard_palette() {
  static const std::array<Rgb, 16> palette{{
      {0x00, 0x00, 0x00},
      {0x00, 0x00, 0xAA},
      {0x00, 0xAA, 0x00},
      {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00},
      {0xAA, 0x00, 0xAA},
      {0xAA, 0x55, 0x00},
      {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55},
      {0x55, 0x55, 0xFF},
      {0x55, 0xFF, 0x55},
      {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55},
      {0xFF, 0x55, 0xFF},
      {0xFF, 0xFF, 0x55},
      {0xFF, 0xFF, 0xFF},
  }};
  return palette;
}

void GraphicsScreen::set_mode(GraphicsMode mode) {
  const ModeSize size = size_of(mode);
  mode_ = mode;
  width_ = size.width;
  height_ = size.height;
  // assign both resizes and clears, so setting the current mode again also wipes the picture.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kBlack);
  ++generation_;
}

int GraphicsScreen::colour_count() const { return size_of(mode_).colours; }

Rgb GraphicsScreen::palette_colour(std::uint8_t index) const {
  // Index 1 means white here but blue in the standard palette, so it cannot be looked up directly.
  if (mode_ == GraphicsMode::Cga2) return index == kBlack ? Rgb{} : standard_palette()[15];
  return standard_palette()[index & 15u];
}

std::uint8_t GraphicsScreen::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kBlack;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

// Only the low four bits of the colour count: 16 acts as 0 and 23 as 7. The dither depends on the
// position alone, so overlapping grey shapes line up: (4, 4) is white and (3, 4) black, whichever
// shape paints them.
std::uint8_t GraphicsScreen::index_for(int colour, int x, int y) const {
  colour &= 15;
  if (mode_ != GraphicsMode::Cga2) return static_cast<std::uint8_t>(colour);
  if (colour == 0) return kBlack;
  if (colour == kLightGrey || colour == kDarkGrey) return ((x + y) & 1) != 0 ? kBlack : kWhite;
  return kWhite;
}

void GraphicsScreen::put(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
      index_for(colour, x, y);
}

void GraphicsScreen::set_pixel(int x, int y, int colour) {
  put(x, y, colour);
  ++generation_;
}

void GraphicsScreen::line(int x1, int y1, int x2, int y2, int colour) {
  // This also takes the single point, so below this branch steps is at least 1 and can be divided
  // by.
  if (x1 == x2 || y1 == y2) {
    fill_rectangle(x1, y1, x2, y2, colour);
    return;
  }
  const long dx = static_cast<long>(x2) - x1;
  const long dy = static_cast<long>(y2) - y1;
  const bool along_x = std::labs(dx) >= std::labs(dy);
  const long major = along_x ? dx : dy;
  const long minor = along_x ? dy : dx;
  const long steps = std::labs(major);
  const long major_dir = major > 0 ? 1 : -1;
  const long minor_dir = minor > 0 ? 1 : -1;
  // Only the steps whose major coordinate lies on the screen are walked.
  const long start = along_x ? x1 : y1;
  const long limit = along_x ? width_ : height_;
  long first = 0, last = steps;
  // Solves 0 <= start + major_dir * i < limit for i. Going right from x = -5 on a 640 wide screen
  // gives first = 5 and last = 644 at most. A line wholly to one side ends with first > last and
  // draws nothing; the minor coordinate is left to put.
  if (major_dir > 0) {
    first = std::max(first, -start);
    last = std::min(last, limit - 1 - start);
  } else {
    first = std::max(first, start - (limit - 1));
    last = std::min(last, start);
  }
  // i counts from the real end point, not from the first visible pixel, so clipping never shifts
  // the slope. From (0, 0) to (4, 2) the offsets are 0, 1, 1, 2, 2.
  for (long i = first; i <= last; ++i) {
    // i * |minor| / steps rounded, halves away from the start.
    const long offset = (2 * i * std::labs(minor) + steps) / (2 * steps);
    const long a = start + major_dir * i;
    const long b = (along_x ? y1 : x1) + minor_dir * offset;
    if (along_x)
      put(static_cast<int>(a), static_cast<int>(b), colour);
    else
      put(static_cast<int>(b), static_cast<int>(a), colour);
  }
  ++generation_;
}

void GraphicsScreen::rectangle(int x1, int y1, int x2, int y2, int colour) {
  fill_rectangle(x1, y1, x2, y1, colour);
  fill_rectangle(x1, y2, x2, y2, colour);
  fill_rectangle(x1, y1, x1, y2, colour);
  fill_rectangle(x2, y1, x2, y2, colour);
}

void GraphicsScreen::fill_rectangle(int x1, int y1, int x2, int y2, int colour) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), width_ - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), height_ - 1);
  // Text mode always leaves here, because width_ - 1 is -1; the row address below therefore never
  // indexes an empty vector. A fill wholly off the screen leaves generation_ as it was.
  if (left > right || top > bottom) return;
  for (int y = top; y <= bottom; ++y) {
    // One byte value fits the whole span only where the index does not depend on the position; the
    // 2-colour dither needs put for each pixel.
    if (mode_ != GraphicsMode::Cga2) {
      std::memset(
          &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(left)],
          colour & 15, static_cast<std::size_t>(right - left + 1));
    } else {
      for (int x = left; x <= right; ++x) put(x, y, colour);
    }
  }
  ++generation_;
}

void GraphicsScreen::ellipse(int cx, int cy, double radius, double aspect, int colour) {
  // The signs of radius and aspect do not matter. For radius 100 and aspect 0.5, a is 100 and b is
  // 50; at dx = 60 the root is 0.8, so the rows lit are cy + 40 and cy - 40.
  const double a = std::fabs(radius);
  const double b = std::fabs(radius * aspect);
  const long columns = nearest(a);
  const long rows = nearest(b);
  for (long dx = -columns; dx <= columns; ++dx) {
    const long dy = nearest(on_ellipse(b, static_cast<double>(dx), a));
    put(static_cast<int>(cx + dx), static_cast<int>(cy + dy), colour);
    put(static_cast<int>(cx + dx), static_cast<int>(cy - dy), colour);
  }
  for (long dy = -rows; dy <= rows; ++dy) {
    const long dx = nearest(on_ellipse(a, static_cast<double>(dy), b));
    put(static_cast<int>(cx + dx), static_cast<int>(cy + dy), colour);
    put(static_cast<int>(cx - dx), static_cast<int>(cy + dy), colour);
  }
  ++generation_;
}

}  // namespace host
