#include "render/pcl_graphics_commands.h"

#include <algorithm>

namespace bv::render {

namespace {

constexpr double kDecipoint = kUnitsPerInch / 720;

// Shading levels: an intensity in percent becomes the printer's nearest
// shade.
double shade_of(int percent) {
  if (percent <= 0) return 0;
  if (percent <= 2) return 0.02;
  if (percent <= 10) return 0.10;
  if (percent <= 20) return 0.15;
  if (percent <= 35) return 0.30;
  if (percent <= 55) return 0.45;
  if (percent <= 80) return 0.70;
  if (percent <= 99) return 0.90;
  return 1.0;
}

enum class RectFill { Solid = 0, Erase = 1, Shading = 2, CrossHatch = 3 };

bool fill_rectangle(PclState& s, int how) {
  if (s.rect_width <= 0 || s.rect_height <= 0) return true;
  RectMark rect{s.logical_left + s.x,
                s.y,
                std::min(s.rect_width, s.logical_width - s.x),
                std::min(s.rect_height, s.sheet_height - s.y),
                Fill::Black,
                1.0,
                Hatch::Horizontal};
  switch (static_cast<RectFill>(how)) {
    case RectFill::Solid: break;
    case RectFill::Erase: rect.fill = Fill::White; break;
    case RectFill::Shading:
      rect.fill = Fill::Grey;
      rect.ink = shade_of(s.pattern_id);
      if (rect.ink >= 1.0) rect.fill = Fill::Black;
      if (rect.ink <= 0) return true;
      break;
    case RectFill::CrossHatch:
      if (s.pattern_id < 1 || s.pattern_id > 6) return true;
      rect.fill = Fill::CrossHatch;
      rect.hatch = static_cast<Hatch>(s.pattern_id - 1);
      break;
    default: return false;  // user-defined and current patterns
  }
  if (rect.width > 0 && rect.height > 0) s.page.add(rect);
  return true;
}

}  // namespace

bool pcl_raster_command(PclState& s, const PclCommand& c) {  // ESC *r, *t, *b
  const int n = c.as_int();
  if (c.group == 't') {
    if (c.parameter == 'R') {
      s.raster.set_resolution(n);
      return true;
    }
    return c.parameter == 'J' ? true : false;  // render algorithm
  }
  if (c.group == 'r') {
    switch (c.parameter) {
      case 'A': {
        if (n == 0) s.x = 0;
        s.raster.start(s.logical_left + s.x, s.y, s.logical_width - s.x);
        return true;
      }
      case 'S': s.raster.set_source_width(std::max(0, n)); return true;
      case 'T': s.raster.set_source_height(std::max(0, n)); return true;
      case 'B': s.raster.end(s.page); return true;
      case 'C':
        s.raster.end(s.page);
        s.raster.set_compression(0);
        return true;
      case 'F': return true;  // presentation
      default: return false;
    }
  }
  switch (c.parameter) {  // *b
    case 'M': s.raster.set_compression(n); return true;
    case 'W':
      if (!s.raster.active()) s.raster.start(s.logical_left + s.x, s.y, s.logical_width - s.x);
      return s.raster.add_row(c.data, s.page, s.y) ? true : false;
    case 'Y':
      if (!s.raster.active()) s.raster.start(s.logical_left + s.x, s.y, s.logical_width - s.x);
      s.raster.skip_rows(n, s.page, s.y);
      return true;
    default: return false;
  }
}

bool pcl_rectangle_command(PclState& s, const PclCommand& c) {  // ESC *c A, B, H, V, G, P
  switch (c.parameter) {
    case 'A': s.rect_width = std::max(0.0, c.value) * s.unit; return true;
    case 'B': s.rect_height = std::max(0.0, c.value) * s.unit; return true;
    case 'H': s.rect_width = std::max(0.0, c.value) * kDecipoint; return true;
    case 'V': s.rect_height = std::max(0.0, c.value) * kDecipoint; return true;
    case 'G': s.pattern_id = c.as_int(); return true;
    case 'P': return fill_rectangle(s, c.as_int());
    default: return false;
  }
}

}  // namespace bv::render
