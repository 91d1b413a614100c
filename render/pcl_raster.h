#pragma once
// Raster graphics: rows of dots sent with ESC *b#W, in any of the
// compression methods 0 (unencoded), 1 (run-length), 2 (TIFF PackBits) and
// 3 (delta row against the row before), placed from the raster's left edge
// downwards at the raster resolution. A row holds at most as many dots as
// fit across the page, whatever a stream claims.
#include <cstdint>
#include <string_view>
#include <vector>

#include "render/page.h"

namespace bv::render {

enum class RasterCompression : std::uint8_t { Unencoded = 0, RunLength = 1, PackBits = 2, DeltaRow = 3 };

// Decodes one row into `row` (which holds the seed row for delta rows and
// keeps its size); false for a method this printer does not have.
bool decode_raster_row(int method, std::string_view data, std::vector<std::uint8_t>& row);

class PclRaster {
 public:
  void set_resolution(int dots_per_inch);
  void set_compression(int method) { compression_ = method; }
  void set_source_width(int dots) { source_width_ = dots; }
  void set_source_height(int rows) { source_height_ = rows; }
  // Start at x (page units) and y; `room` is the page width left from x.
  void start(double x, double y, double room);
  // One row of data; returns false for an unknown compression method.
  // The cursor y moves down by one raster row.
  bool add_row(std::string_view data, Page& page, double& cursor_y);
  void skip_rows(int rows, Page& page, double& cursor_y);  // ESC *b#Y
  void end(Page& page);
  bool active() const { return active_; }
  double left() const { return left_; }
  void reset();

 private:
  void flush(Page& page);
  double row_height() const { return kUnitsPerInch / resolution_; }

  int resolution_ = 75;
  int compression_ = 0;
  int source_width_ = 0;   // 0: to the right edge of the page
  int source_height_ = 0;  // 0: unlimited
  bool active_ = false;
  double left_ = 0;
  int width_ = 0;  // dots in a row
  int rows_done_ = 0;
  std::vector<std::uint8_t> seed_;
  BitmapMark block_;  // rows gathered since the last flush
};

}  // namespace bv::render
