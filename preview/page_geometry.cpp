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
constexpr PageFormat kLandscapeWide{14, 13.5f, 135, 8.5f, 8, 45};
constexpr PageFormat kLandscapeLedger{17, 16.5f, 165, 11, 10.5f, 60};
constexpr PageFormat kPortraitLetter{8.5f, 8, 80, 11, 10.5f, 60};
constexpr PageFormat kPortraitLegal{8.5f, 8, 80, 14, 13.5f, 81};
constexpr PageFormat kPortraitLedger{11, 10.5f, 105, 17, 16.5f, 99};

}  // namespace

int px(double v) { return static_cast<int>(round_half_even(v)); }

ScreenDescription describe_screen(host::GraphicsMode mode) {
  switch (mode) {
    case host::GraphicsMode::Ega16: return {mode, 640, 350};
    case host::GraphicsMode::Cga2: return {mode, 640, 200};
    default: return {host::GraphicsMode::Vga16, 640, 480};
  }
}

PageFormat choose_page_format(bool landscape, const FormExtent& e) {
  if (landscape) {
    if (e.rows <= 45 && e.used_width <= 105) return kLandscapeLetter;
    if (e.rows <= 45 && e.used_width <= 135) return kLandscapeWide;
    return kLandscapeLedger;
  }
  if (e.rows <= 60 && e.used_width <= 80) return kPortraitLetter;
  // The legal format is chosen up to 82 rows although it shows 81 lines.
  if (e.rows <= 82 && e.used_width <= 80) return kPortraitLegal;
  return kPortraitLedger;
}

PageGeometry compute_geometry(const ScreenDescription& screen, const PageFormat& format, int carriage_width) {
  const double W = format.paper_width, Wp = format.printable_width, H = format.paper_height,
               Hp = format.printable_height;
  const int C = format.columns, L = format.lines;
  PageGeometry g;
  g.columns = C;
  g.lines = L;
  g.pixel_ratio = static_cast<float>(screen.height) / (static_cast<float>(screen.width) * kScreenShape);
  const double r = g.pixel_ratio;
  if (H / W > kScreenShape) {
    // The paper is relatively taller than the screen: it fills the height.
    g.page_height = screen.height;
    g.page_width = px(screen.height / (H * r) * W);
  } else {
    g.page_width = screen.width;
    g.page_height = px(screen.width * r / W * H);
  }
  g.printable_height = px(g.page_height * Hp / H);
  g.printable_width = px(g.page_width * Wp / W);
  g.cell_height = static_cast<float>(static_cast<double>(g.printable_height) / L);
  g.cell_width = static_cast<float>(static_cast<double>(g.printable_width) / C);
  const double ch = g.cell_height, cw = g.cell_width;
  g.printable_height = px(L * ch);
  g.printable_width = px(C * cw);
  // A carriage width below 1 (a damaged FORM.CFG) counts as the default.
  const int carriage = carriage_width >= 1 ? carriage_width : kDefaultCarriageWidth;
  g.window_scale = static_cast<float>(g.printable_width / (static_cast<double>(kDotsPerColumn) * carriage));
  g.top_margin = px((H - Hp) * ch * kRowsPerInch / 2);
  g.left_margin = px((W - Wp) * cw * kColumnsPerInch / 2);
  g.page_width = px(C * cw + 2 * g.left_margin);
  g.page_height = px(L * ch + 2 * g.top_margin);
  g.dots_per_pixel_v = px(H / g.page_height * kDotsPerInch);
  g.dots_per_pixel_h = px(W / g.page_width * kDotsPerInch);
  g.half_cell_height = px(ch / 2);
  g.half_cell_width = px(cw / 2);
  return g;
}

int PageGeometry::x(int c) const { return px(c * static_cast<double>(cell_width) + left_margin); }
int PageGeometry::y(int n) const { return px(n * static_cast<double>(cell_height) + top_margin); }

}  // namespace bv::preview
