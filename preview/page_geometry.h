#pragma once
// The sheet of paper on the graphics screen: the page format chosen from the
// orientation and the form's extent, and the page geometry that places every
// grid cell in pixels. Whole-pixel values are taken to the nearest whole
// number, halves to the even neighbour.
#include "host/graphics_screen.h"

namespace bv::preview {

struct ScreenDescription {
  host::GraphicsMode mode = host::GraphicsMode::Vga16;
  int width = 640;   // Ws
  int height = 480;  // Hs
};
ScreenDescription describe_screen(host::GraphicsMode mode);

// Paper width W and printable width Wp in inches with C columns, paper height
// H and printable height Hp with L lines.
struct PageFormat {
  float paper_width = 0;       // W
  float printable_width = 0;   // Wp
  int columns = 0;             // C
  float paper_height = 0;      // H
  float printable_height = 0;  // Hp
  int lines = 0;               // L
};

// The form's extent: its row count R and used width U (0 and 0 for a
// plain-text form).
struct FormExtent {
  int rows = 0;
  int used_width = 0;
};

PageFormat choose_page_format(bool landscape, const FormExtent& extent);

struct PageGeometry {
  float pixel_ratio = 0;     // r: vertical pixels per horizontal pixel of equal length
  int page_width = 0;        // Pw
  int page_height = 0;       // Ph
  int printable_width = 0;   // pw
  int printable_height = 0;  // ph
  float cell_width = 0;      // cw
  float cell_height = 0;     // ch
  int left_margin = 0;       // lm
  int top_margin = 0;        // tm
  int dots_per_pixel_h = 0;  // dh: printer dots (1/300 inch) per screen pixel
  int dots_per_pixel_v = 0;  // dv
  int half_cell_width = 0;   // hw
  int half_cell_height = 0;  // hh
  float window_scale = 0;    // f: pixels per printer dot of the window width
  int columns = 0;           // C of the page format
  int lines = 0;             // L

  // Left edge of a grid column and bottom edge of a grid row.
  int x(int column) const;
  int y(int row) const;
};

PageGeometry compute_geometry(const ScreenDescription& screen, const PageFormat& format, int carriage_width);

// The nearest whole pixel, halves to the even neighbour.
int px(double value);

}  // namespace bv::preview
