/*
 * Carries out rectangle and raster commands against the shared printer state. Rectangle sizes and
 * the pattern number are stored as they arrive, and P then draws with whatever is stored. Raster
 * settings go to state.raster, which decodes each row, marks it on the page and moves the cursor
 * down through state.y.
 */
#include "render/pcl_graphics_commands.h"

#include <algorithm>

namespace bv::render {

namespace {

constexpr double kDecipoint = kUnitsPerInch / 720;

// Shading levels: an intensity in percent becomes the printer's nearest
// shade.
double shade_of(int percent) {
  // Each bound belongs to the shade on its line: 20 percent gives 0.15, 21 gives 0.30.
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

// The values are the numbers P carries, since fill_rectangle casts its argument straight to this
// type.
enum class RectFill { Solid = 0, Erase = 1, Shading = 2, CrossHatch = 3 };

bool fill_rectangle(PclState& state, int how) {
  // An empty rectangle counts as carried out, so true is returned with nothing drawn.
  if (state.rect_width <= 0 || state.rect_height <= 0) return true;
  // The width is cut at the logical page's right edge: from x = 500 on a page 600 wide, a width of
  // 200 becomes 100. A cursor beyond the edge gives a negative width, which the test before the
  // add drops.
  RectMark rect{state.logical_left + state.x,
                state.logical_top + state.y,
                std::min(state.rect_width, state.logical_width - state.x),
                std::min(state.rect_height, state.sheet_height - state.y),
                Fill::Black,
                1.0,
                Hatch::Horizontal};
  switch (static_cast<RectFill>(how)) {
    case RectFill::Solid: break;
    case RectFill::Erase: rect.fill = Fill::White; break;
    case RectFill::Shading:
      rect.fill = Fill::Grey;
      rect.ink = shade_of(state.pattern_id);
      // Full ink turns into plain black, and no ink draws nothing, leaving what is below
      // untouched.
      if (rect.ink >= 1.0) rect.fill = Fill::Black;
      if (rect.ink <= 0) return true;
      break;
    case RectFill::CrossHatch:
      if (state.pattern_id < 1 || state.pattern_id > 6) return true;
      rect.fill = Fill::CrossHatch;
      // Patterns 1 to 6 map to hatch values 0 to 5, hence the range check before the cast.
      rect.hatch = static_cast<Hatch>(state.pattern_id - 1);
      break;
    default: return false;  // user-defined and current patterns
  }
  if (rect.width > 0 && rect.height > 0) state.page.add(rect);
  return true;
}

// Raster graphics start at the cursor, or at the logical page's left edge.
void start_raster(PclState& state, bool at_cursor) {
  // A second start within running graphics must not move the left edge or the cursor.
  if (state.raster.active()) return;
  if (!at_cursor) state.x = 0;
  // Only the logical top is passed, because each row adds the current state.y when it is printed.
  state.raster.start(state.logical_left + state.x, state.logical_top, state.logical_width - state.x);
}

}  // namespace

bool pcl_raster_command(PclState& state, const PclCommand& command) {  // ESC *r, *t, *b
  const int number = command.as_int();
  if (command.group == 't') {
    if (command.parameter == 'R') {
      state.raster.set_resolution(number);
      return true;
    }
    return command.parameter == 'J';  // render algorithm
  }
  if (command.group == 'r') {
    switch (command.parameter) {
      case 'A':
        start_raster(state, number % 2 == 1);
        return number >= 0 && number <= 3;  // 2 and 3 scale in PCL 5 colour
      // Zero, which negative values also become, means no set width: the raster then takes the
      // room up to the right edge.
      case 'S': state.raster.set_source_width(std::max(0, number)); return true;
      case 'T': state.raster.set_source_height(std::max(0, number)); return true;
      case 'U': return state.raster.set_planes(number);
      case 'B': state.raster.end(); return true;
      case 'C':
        // Unlike B, C also returns the compression method to unencoded.
        state.raster.end();
        state.raster.set_compression(0);
        return true;
      case 'F': return true;  // presentation
      default: return false;
    }
  }
  switch (command.parameter) {  // *b
    case 'M': state.raster.set_compression(number); return true;
    case 'V':
    case 'W':
      // Data without a start command starts at the cursor.
      start_raster(state, true);
      // V supplies one plane and W the last of the row, so four planes arrive as three V and one
      // W. Only W prints the row and advances state.y.
      return state.raster.add_plane(command.data, command.parameter == 'W', state.page, state.y);
    case 'Y':
      start_raster(state, true);
      // Skipping also blanks the kept rows, so a following delta row builds on zeros.
      state.raster.skip_rows(number, state.y);
      return true;
    default: return false;
  }
}

bool pcl_rectangle_command(PclState& state, const PclCommand& command) {  // ESC *c A, B, H, V, G, P
  switch (command.parameter) {
    // A and B count in the current unit, H and V in decipoints; both end up in page units, with
    // negatives held at zero.
    case 'A': state.rect_width = std::max(0.0, command.value) * state.unit; return true;
    case 'B': state.rect_height = std::max(0.0, command.value) * state.unit; return true;
    case 'H': state.rect_width = std::max(0.0, command.value) * kDecipoint; return true;
    case 'V': state.rect_height = std::max(0.0, command.value) * kDecipoint; return true;
    // The same number is a percentage for shading and a hatch choice for cross-hatching.
    case 'G': state.pattern_id = command.as_int(); return true;
    case 'P': return fill_rectangle(state, command.as_int());
    default: return false;
  }
}

}  // namespace bv::render
