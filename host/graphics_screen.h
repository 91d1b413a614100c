#pragma once
// The graphics screen: an in-memory framebuffer of palette indexes in one of
// the three graphics modes the preview uses, with the BIOS's write-pixel
// service and the drawing primitives of the graphics layer, all clipped to the
// screen. How the framebuffer is shown (a window, a PNG file) is the
// presenters' business; the drawing code never knows.
//
// Coordinates are whole pixels, (0, 0) at the top left. Colours are the
// attribute numbers 0..15 of the default palette in every mode. In the
// 2-colour mode 06h the framebuffer holds 0 (black) and 1 (white): colour 0
// is black, colours 7 and 8 (the greys) are an even dither, black where x + y
// is odd, so grey blocks stay visible on white paper; every other colour is
// white.
#include <array>
#include <cstdint>
#include <vector>

namespace host {

enum class GraphicsMode {
  None,   // text mode: nothing is drawn
  Vga16,  // BIOS mode 12h, 640 x 480, 16 colours
  Ega16,  // BIOS mode 10h, 640 x 350, 16 colours
  Cga2,   // BIOS mode 06h, 640 x 200, 2 colours
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The standard 16-colour palette: 0 = 000000, 7 = AAAAAA, 8 = 555555, 15 = FFFFFF.
const std::array<Rgb, 16>& standard_palette();

class GraphicsScreen {
 public:
  // Sets the mode and clears the screen to black.
  void set_mode(GraphicsMode mode);
  GraphicsMode mode() const { return mode_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // 16, or 2 in mode 06h (0 in text mode).
  int colour_count() const;
  // The colour of each palette index the framebuffer holds.
  Rgb palette_colour(std::uint8_t index) const;

  // The palette index at (x, y); 0 outside the screen.
  std::uint8_t pixel(int x, int y) const;
  // Row y of the framebuffer, width() indexes.
  const std::uint8_t* row(int y) const {
    return &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
  }

  // Pixels outside the screen are dropped.
  void set_pixel(int x, int y, int colour);
  // Solid line lighting both end points. Each step along the longer axis
  // lights one pixel; its other coordinate is that of the ideal line rounded to
  // the nearest pixel, halves towards the end point. A horizontal or vertical
  // line therefore lights exactly the pixels between its ends.
  void line(int x1, int y1, int x2, int y2, int colour);
  // The four sides of the rectangle with corners (x1, y1) and (x2, y2), given
  // in any order, both corners included.
  void rectangle(int x1, int y1, int x2, int y2, int colour);
  void fill_rectangle(int x1, int y1, int x2, int y2, int colour);
  // Ellipse outline centred at (cx, cy), horizontal semi-axis a = radius,
  // vertical semi-axis b = radius x aspect. It lights, for every column offset
  // dx with |dx| <= round(a), the rows cy +- round(b * sqrt(1 - (dx / a)^2)),
  // and for every row offset dy with |dy| <= round(b), the columns
  // cx +- round(a * sqrt(1 - (dy / b)^2)) (offsets past the axis count as on
  // it), rounding halves to even: the two scans together leave no gap on the
  // flat and the steep parts. A semi-axis below one half lights the centre's
  // row or column only.
  void ellipse(int cx, int cy, double radius, double aspect, int colour);

  // Bumped on every change, so presenters can skip an unchanged screen.
  std::uint64_t generation() const { return generation_; }

 private:
  void put(int x, int y, int colour);
  std::uint8_t index_for(int colour, int x, int y) const;

  GraphicsMode mode_ = GraphicsMode::None;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t generation_ = 0;
};

}  // namespace host
