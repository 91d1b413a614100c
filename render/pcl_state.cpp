#include "render/pcl_state.h"

#include <algorithm>
#include <cmath>

namespace bv::render {

namespace {

constexpr double kDot = kUnitsPerInch / 300;
// The page bitmap of a LaserJet 4: every raster resolution (75 to 600) and
// the soft fonts' 300 and 600 dots per inch fall on whole dots of it.
constexpr int kDotsPerInch = 600;

// The logical page leaves a strip at each side that the printer cannot
// address: 75 dots (at 300 per inch) on inch sizes, 71 on metric ones, 60
// and 59 across a landscape page. Its length is the sheet's.
double logical_offset(bool metric, bool landscape) {
  if (metric) return (landscape ? 59 : 71) * kDot;
  return (landscape ? 60 : 75) * kDot;
}

}  // namespace

PclState::PclState(const PrinterSetup& printer_setup, const PageOutput& page_output, SkipLog& skip_log)
    : setup(printer_setup), output(page_output), skipped(skip_log) {
  reset();
}

void PclState::reset() {
  fonts[0] = fonts[1] = PclFontRequest{};
  active_font = 0;
  unit = kUnitsPerInch / 300;
  perforation_skip = true;
  wrap = false;
  cr_adds_lf = lf_adds_cr = ff_adds_cr = false;
  underline = false;
  copies = 1;
  cursor_stack.clear();
  rect_width = rect_height = 0;
  pattern_id = 0;
  font_id = char_code = 0;
  left_registration = top_registration = 0;
  raster.reset();
  soft_fonts.delete_temporary();
  macros.delete_temporary();
  set_page_format(setup.paper, false);
}

void PclState::set_page_format(Paper new_paper, bool new_landscape) {
  paper = new_paper;
  landscape = new_landscape;
  const SheetSize sheet = sheet_size(paper);
  sheet_width = landscape ? sheet.height : sheet.width;
  sheet_height = landscape ? sheet.width : sheet.height;
  logical_width = sheet_width - 2 * logical_offset(sheet.metric, landscape);
  place_logical_page();
  vmi = kUnitsPerInch / 6;
  hmi = kUnitsPerInch / 10;
  top_margin = kUnitsPerInch / 2;
  text_length = std::floor((sheet_height - top_margin - kUnitsPerInch / 2) / vmi) * vmi;
  left_margin = 0;
  right_margin = logical_width;
  x = left_margin;
  y = home_y();
  page.clear_marks();
  page.dots.start(sheet_width, sheet_height, kDotsPerInch, kDotsPerInch);
}

void PclState::place_logical_page() {
  const SheetSize sheet = sheet_size(paper);
  logical_left = logical_offset(sheet.metric, landscape) + left_registration;
  logical_top = top_registration;
}

void PclState::eject(bool blank_too) {
  // A form feed inside the overlay would eject the page it is drawn on.
  if (playing_overlay) return;
  raster.end();
  const bool goes_out = page.marked() || blank_too;
  if (const std::string* overlay = macros.overlay();
      goes_out && overlay != nullptr && play && macros.charge(overlay->size())) {
    const std::string body = *overlay;
    playing_overlay = true;
    ++macros.depth;
    play(body);
    --macros.depth;
    playing_overlay = false;
    raster.end();
  }
  if (goes_out) {
    page.width = sheet_width;
    page.height = sheet_height;
    for (int copy = 0; copy < copies && !stopped; ++copy) stopped = !output(page);
  }
  page.clear_marks();
  y = home_y();
}

void PclState::clamp_cursor() {
  x = std::clamp(x, 0.0, logical_width);
  y = std::clamp(y, 0.0, sheet_height);
}

}  // namespace bv::render
