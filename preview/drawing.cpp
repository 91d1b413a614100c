#include "preview/drawing.h"

#include "common/form_codes.h"
#include "common/units.h"

namespace bv::preview {

namespace {

constexpr double kBoxHeightShare = 0.9;

}  // namespace

PreviewTables build_preview_tables() {
  PreviewTables t;
  t.lists = build_filters();
  t.text_filter = t.lists.text_filter;
  t.text_filter[kQuoteStandIn] = kQuoteStandIn;
  return t;
}

void draw_character_box(Canvas& canvas, int x, int y, int bw, int bh) {
  canvas.screen.rectangle(x, y, x + bw, y - bh, kBlack);
}

int box_width(const Canvas& canvas, const Driver& driver, int font, std::uint8_t t) {
  return px(driver.char_width(font, t) * static_cast<double>(canvas.page.cell_width) / kDotsPerColumn);
}

int box_height(const Canvas& canvas, const Driver& driver, int font, std::uint8_t t) {
  int bh = px(driver.line_height(font) * static_cast<double>(canvas.page.cell_height) * kBoxHeightShare / kDotsPerRow);
  if (t >= 'a' && t <= 'z') bh = px(2.0 * bh / 3);
  return bh;
}

}  // namespace bv::preview
