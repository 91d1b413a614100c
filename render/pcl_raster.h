#pragma once
// Raster graphics as the LaserJets and DeskJets print them. A row is sent
// with ESC *b#W, or plane by plane: ESC *b#V for each plane but the last,
// ESC *b#W for the last, which prints the row. Each plane is decoded by the
// compression method of the moment (0 unencoded, 1 run-length, 2 TIFF
// PackBits, 3 delta row, 9 compressed replacement delta row) against its
// own seed row, and the row is set into the page's dots from the raster's
// left edge at the raster resolution, where the cursor is: the cursor moves
// down one raster row after each row, so a relative move between rows
// (ESC *p+#Y) or a y offset (ESC *b#Y) moves the rows after it.
//
// The planes combine into ink as the palette of ESC *r#U has it: one plane
// is black; three are CMY (-3) or RGB (3); four are KCMY (-4). A dot of K,
// or of cyan, magenta and yellow together, is black; a dot of a colour is
// grey of its darkness (cyan 0.30, magenta 0.59, yellow 0.11, the
// luminance weights), set as that share of the page dots it covers by an
// ordered dither; white prints nothing. A row holds at most as many dots as
// fit across the page, whatever a stream claims.
#include <cstdint>
#include <string_view>
#include <vector>

#include "render/page.h"

namespace bv::render {

enum class RasterCompression : std::uint8_t {
  Unencoded = 0,
  RunLength = 1,
  PackBits = 2,
  DeltaRow = 3,
  ReplacementDeltaRow = 9,
};

// Decodes one plane of a row into `row` (which holds the seed row for the
// delta methods and keeps its size); false for a method this printer does
// not have.
bool decode_raster_row(int method, std::string_view data, std::vector<std::uint8_t>& row);

enum class RasterPalette : std::uint8_t { Black, Cmy, Kcmy, Rgb };

class PclRaster {
 public:
  void set_resolution(int dots_per_inch);
  int resolution() const { return resolution_; }
  void set_compression(int method) { compression_ = method; }
  void set_source_width(int dots) { source_width_ = dots; }
  void set_source_height(int rows) { source_height_ = rows; }
  // ESC *r#U; false for a number of planes the printer does not have.
  bool set_planes(int simple_color);
  // Starts at x (page units on the sheet) with the rows' cursor counted
  // from `top` on the sheet; `room` is the page width left from x.
  void start(double x, double top, double room);
  // One plane of a row: ESC *b#V, or with `last` ESC *b#W, which prints the
  // row at cursor_y and moves it down a raster row. False for an unknown
  // compression method.
  bool add_plane(std::string_view data, bool last, Page& page, double& cursor_y);
  void skip_rows(int rows, double& cursor_y);  // ESC *b#Y
  void end() { active_ = false; }
  bool active() const { return active_; }
  void reset();

 private:
  int planes() const;
  void print_row(Page& page, double y) const;
  double row_height() const { return kUnitsPerInch / resolution_; }

  int resolution_ = 75;
  int compression_ = 0;
  int source_width_ = 0;   // 0: to the right edge of the page
  int source_height_ = 0;  // 0: unlimited
  RasterPalette palette_ = RasterPalette::Black;
  bool active_ = false;
  double left_ = 0;
  double top_ = 0;
  int width_ = 0;  // dots in a row
  int rows_done_ = 0;
  int plane_ = 0;                                 // the plane the next data is for
  std::vector<std::vector<std::uint8_t>> seeds_;  // one per plane
};

}  // namespace bv::render
