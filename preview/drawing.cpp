/*
 * Prepares the character tables that the drawing passes read, and converts the driver's font
 * measures into character boxes in screen pixels.
 */
#include "preview/drawing.h"

#include "common/form_codes.h"
#include "common/units.h"

namespace bv::preview {

namespace {

constexpr double kBoxHeightShare = 0.9;

}  // namespace

PreviewTables build_preview_tables() {
  PreviewTables tables;
  tables.lists = build_filters();
  tables.text_filter = tables.lists.text_filter;
  // Set after the copy, which would overwrite it: the code maps to itself here whatever the copied
  // filter does with it.
  tables.text_filter[kQuoteStandIn] = kQuoteStandIn;
  return tables;
}

std::optional<PreviewTables> preview_tables_for(const Driver& driver) {
  PreviewTables tables = build_preview_tables();
  if (!select_tables(tables.lists, driver.box_type(), driver.national_type(), driver.custom_national_table()))
    return std::nullopt;
  return tables;
}

void draw_character_box(Canvas& canvas, int x, int y, int width, int height) {
  // Screen rows grow downwards, so the top edge is at y - height.
  canvas.screen.rectangle(x, y, x + width, y - height, kBlack);
}

int box_width(const Canvas& canvas, const Driver& driver, int font, std::uint8_t code) {
  return px(driver.char_width(font, code) * static_cast<double>(canvas.page.cell_width) / kDotsPerColumn);
}

int box_height(const Canvas& canvas, const Driver& driver, int font, std::uint8_t code) {
  const int height =
      px(driver.line_height(font) * static_cast<double>(canvas.page.cell_height) * kBoxHeightShare / kDotsPerRow);
  // Taken from the height already in pixels: line height 50 in a cell 20 high gives 18, and 12 for
  // a lower-case letter.
  if (code >= 'a' && code <= 'z') return px(2.0 * height / 3);
  return height;
}

}  // namespace bv::preview
