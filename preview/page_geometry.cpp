/*
 * Fits a sheet of paper onto a graphics screen and divides it into character cells. The format
 * follows from orientation and form extent; compute_geometry scales it to the screen, rounds the
 * printable area to whole pixels and takes fractional cell sizes from that. Margins and the final
 * page size are then rebuilt from the cells, so the order of the steps matters.
 */
#include "preview/page_geometry.h"

#include <array>

#include "common/numeric.h"
#include "common/settings.h"
#include "common/units.h"

namespace bv::preview {

namespace {

constexpr float kScreenShape = 0.75f;  // height to width of every monitor

// The six page formats: W, Wp, C, H, Hp, L.
constexpr PageFormat kLandscapeLetter{11, 10.5f, 105, 8.5f, 8, 45};
// Columns come to 10 per printable inch in all six formats, here 135 over 13.5, but lines vary: 45
// over 8 inches is 5.6, 81 over 13.5 is 6.
constexpr PageFormat kLandscapeWide{14, 13.5f, 135, 8.5f, 8, 45};
constexpr PageFormat kLandscapeLedger{17, 16.5f, 165, 11, 10.5f, 60};
constexpr PageFormat kPortraitLetter{8.5f, 8, 80, 11, 10.5f, 60};
constexpr PageFormat kPortraitLegal{8.5f, 8, 80, 14, 13.5f, 81};
constexpr PageFormat kPortraitLedger{11, 10.5f, 105, 17, 16.5f, 99};

}  // namespace

int px(double value) { return static_cast<int>(round_half_even(value)); }

// An unlisted mode comes back as Vga16, so that mode and size agree.
ScreenDescription describe_screen(host::GraphicsMode mode) {
  switch (mode) {
    case host::GraphicsMode::Ega16: return {mode, 640, 350};
    case host::GraphicsMode::Cga2: return {mode, 640, 200};
    default: return {host::GraphicsMode::Vga16, 640, 480};
  }
}

// Smaller formats are tried first, and the ledger takes whatever is left, even a form larger than
// itself. In landscape, 46 rows go straight to the ledger, however narrow the form.
PageFormat choose_page_format(bool landscape, const FormExtent& extent) {
  if (landscape) {
    if (extent.rows <= 45 && extent.used_width <= 105) return kLandscapeLetter;
    if (extent.rows <= 45 && extent.used_width <= 135) return kLandscapeWide;
    return kLandscapeLedger;
  }
  if (extent.rows <= 60 && extent.used_width <= 80) return kPortraitLetter;
  // The legal format is chosen up to 82 rows although it shows 81 lines.
  if (extent.rows <= 82 && extent.used_width <= 80) return kPortraitLegal;
  return kPortraitLedger;
}

PageGeometry compute_geometry(const ScreenDescription& screen, const PageFormat& format, int carriage_width) {
  const double W = format.paper_width, Wp = format.printable_width, H = format.paper_height,
               Hp = format.printable_height;
  const int C = format.columns, L = format.lines;
  PageGeometry geometry;
  geometry.columns = C;
  geometry.lines = L;
  // 1 on 640 x 480 (square pixels), 0.73 on 640 x 350, 0.42 on 640 x 200.
  geometry.pixel_ratio = static_cast<float>(screen.height) / (static_cast<float>(screen.width) * kScreenShape);
  const double r = geometry.pixel_ratio;
  // Landscape letter takes this branch too, since 8.5 / 11 is 0.77; the other two landscape
  // formats fill the width.
  if (H / W > kScreenShape) {
    // The paper is relatively taller than the screen: it fills the height.
    geometry.page_height = screen.height;
    geometry.page_width = px(screen.height / (H * r) * W);
  } else {
    geometry.page_width = screen.width;
    geometry.page_height = px(screen.width * r / W * H);
  }
  geometry.printable_height = px(geometry.page_height * Hp / H);
  geometry.printable_width = px(geometry.page_width * Wp / W);
  geometry.cell_height = static_cast<float>(static_cast<double>(geometry.printable_height) / L);
  geometry.cell_width = static_cast<float>(static_cast<double>(geometry.printable_width) / C);
  const double ch = geometry.cell_height, cw = geometry.cell_width;
  geometry.printable_height = px(L * ch);
  geometry.printable_width = px(C * cw);
  // A carriage width below 1 (a damaged FORM.CFG) counts as the default.
  const int carriage = carriage_width >= 1 ? carriage_width : kDefaultCarriageWidth;
  geometry.window_scale =
      static_cast<float>(geometry.printable_width / (static_cast<double>(kDotsPerColumn) * carriage));
  geometry.top_margin = px((H - Hp) * ch * kRowsPerInch / 2);
  geometry.left_margin = px((W - Wp) * cw * kColumnsPerInch / 2);
  // With whole margins the page may differ from the size fitted above; the dots per pixel below
  // need this final size.
  geometry.page_width = px(C * cw + 2 * geometry.left_margin);
  geometry.page_height = px(L * ch + 2 * geometry.top_margin);
  geometry.dots_per_pixel_v = px(H / geometry.page_height * kDotsPerInch);
  geometry.dots_per_pixel_h = px(W / geometry.page_width * kDotsPerInch);
  geometry.half_cell_height = px(ch / 2);
  geometry.half_cell_width = px(cw / 2);
  return geometry;
}

// The product is rounded, not the cell width, so errors do not add up: at 4.3625 pixels per cell,
// columns 1, 2 and 3 lie 4, 9 and 13 pixels from the margin.
int PageGeometry::x(int column) const { return px(column * static_cast<double>(cell_width) + left_margin); }
int PageGeometry::y(int row) const { return px(row * static_cast<double>(cell_height) + top_margin); }

}  // namespace bv::preview
