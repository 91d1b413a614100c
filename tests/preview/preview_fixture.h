#pragma once
// A VGA portrait page (8.5 x 11 inches, 80 columns, 60 lines) to draw on:
// cw = 4.3625 (4 whole pixels), ch = 7.6333 (8), hw = 2, hh = 4; column c
// starts at x(c) = c x cw + 11 and row n ends at y(n) = n x ch + 11, so cell
// (1, 1) has its left edge at x = 15 and its bottom edge at y = 19.
#include <vector>

#include "preview/draw_preview.h"
#include "tests/support/screen_art.h"
#include "tests/support/fixtures.h"

namespace bvtest {

struct PreviewPage {
  explicit PreviewPage(const DriverBuilder& driver = DriverBuilder(), bool landscape = false,
                       host::GraphicsMode mode = host::GraphicsMode::Vga16) {
    loaded.driver = bv::Driver::from_bytes(driver.bytes());
    loaded.tables = bv::preview::build_preview_tables();
    loaded.extent = {60, 80};
    bv::Settings settings;
    settings.landscape = landscape ? 1 : 0;
    settings.carriage_width = 79;
    page = bv::preview::page_geometry_for(mode, settings, loaded.extent);
    screen = white_screen(mode);
  }
  void set_rows(const std::vector<std::string>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) loaded.form.set_row(static_cast<int>(r) + 1, rows[r]);
  }
  bv::preview::Canvas canvas() {
    // Counts the polls; the abort key is never pressed.
    auto poll = [this] {
      ++polls;
      return false;
    };
    return bv::preview::Canvas{screen, page, poll};
  }
  std::string art(int x0, int y0, int x1, int y1) const { return screen_art(screen, x0, y0, x1, y1); }

  bv::preview::Loaded loaded;
  bv::preview::PageGeometry page;
  host::GraphicsScreen screen;
  int polls = 0;
};

}  // namespace bvtest
