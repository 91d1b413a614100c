// Page formats and the page geometry of the worked examples.
#include "preview/page_geometry.h"

#include <gtest/gtest.h>

namespace {

using bv::preview::choose_page_format;
using bv::preview::compute_geometry;
using bv::preview::describe_screen;
using bv::preview::FormExtent;
using host::GraphicsMode;

// Checks the two steps that turn a form into a page on screen. Orientation and extent select a
// paper size with its grid of columns and lines; that format, the screen description and the
// carriage width then give the page size, cells, margins and window scale. Expected values stand
// in tables whose labels name the failing case. Extents are written rows first, then columns.
TEST(PageFormat, ChosenByOrientationAndExtent) {
  struct Case {
    const char* label;
    bool landscape;
    FormExtent extent;
    float w, h;
    int columns, lines;
  };
  const Case cases[] = {
      {"portrait 60 x 80", false, {60, 80}, 8.5f, 11, 80, 60},
      {"portrait 61 rows", false, {61, 80}, 8.5f, 14, 80, 81},
      {"82 rows still legal", false, {82, 80}, 8.5f, 14, 80, 81},
      {"83 rows, 20 columns", false, {83, 20}, 11, 17, 105, 99},
      {"portrait 81 columns", false, {10, 81}, 11, 17, 105, 99},
      {"plain text", false, {0, 0}, 8.5f, 11, 80, 60},
      {"landscape 45 x 105", true, {45, 105}, 11, 8.5f, 105, 45},
      {"landscape 45 x 135", true, {45, 135}, 14, 8.5f, 135, 45},
      {"landscape 46 rows", true, {46, 10}, 17, 11, 165, 60},
  };
  for (const Case& c : cases) {
    auto f = choose_page_format(c.landscape, c.extent);
    // Exact comparison works here because 8.5, 11, 14 and 17 have no rounding error as floats.
    EXPECT_EQ(f.paper_width, c.w) << c.label;
    EXPECT_EQ(f.paper_height, c.h) << c.label;
    EXPECT_EQ(f.columns, c.columns) << c.label;
    EXPECT_EQ(f.lines, c.lines) << c.label;
  }
}

TEST(PageGeometry, WorkedExamples) {
  struct Case {
    const char* label;
    GraphicsMode mode;
    bool landscape;
    FormExtent extent;
    int pw, ph;
    // Cells fill the page between equal margins: (371 - 2 x 11) / 80 = 4.3625 wide and (480 - 2 x
    // 11) / 60 = 7.6333 high.
    double cw, ch;
    int lm, tm, dh, dv, hw, hh;
  };
  // -1: not part of the example.
  const Case cases[] = {
      {"VGA portrait 60 rows", GraphicsMode::Vga16, false, {60, 80}, 371, 480, 4.3625, 7.6333, 11, 11, 7, 7, 2, 4},
      {"VGA landscape 45 x 105", GraphicsMode::Vga16, true, {45, 105}, 621, 482, 5.6476, 10.0444, -1, -1, -1, -1, -1,
       -1},
      {"EGA landscape 46 rows", GraphicsMode::Ega16, true, {46, 100}, 639, 302, -1, 4.8, -1, -1, -1, -1, -1, -1},
      {"CGA portrait 99 lines", GraphicsMode::Cga2, false, {99, 100}, 311, 200, -1, 1.9596, -1, -1, -1, -1, -1, 1},
  };
  for (const Case& c : cases) {
    auto g = compute_geometry(describe_screen(c.mode), choose_page_format(c.landscape, c.extent), 79);
    EXPECT_EQ(g.page_width, c.pw) << c.label;
    EXPECT_EQ(g.page_height, c.ph) << c.label;
    if (c.cw > 0) {
      EXPECT_NEAR(g.cell_width, c.cw, 0.0001) << c.label;
    }
    EXPECT_NEAR(g.cell_height, c.ch, 0.0001) << c.label;
    // Skips negative expectations only, so an expected 0 would still be compared.
    auto check = [&](int expected, int actual, const char* what) {
      if (expected >= 0) {
        EXPECT_EQ(actual, expected) << c.label << ": " << what;
      }
    };
    check(c.lm, g.left_margin, "lm");
    check(c.tm, g.top_margin, "tm");
    check(c.dh, g.dots_per_pixel_h, "dh");
    check(c.dv, g.dots_per_pixel_v, "dv");
    check(c.hw, g.half_cell_width, "hw");
    check(c.hh, g.half_cell_height, "hh");
  }
  auto ega = compute_geometry(describe_screen(GraphicsMode::Ega16), choose_page_format(true, {46, 100}), 79);
  // 640 x 350 pixels on a 4:3 screen are each 350 / 480 = 0.7292 as wide as they are high.
  EXPECT_NEAR(ega.pixel_ratio, 0.7292, 0.0001);
}

TEST(PageGeometry, CellEdgesAndWindowScale) {
  auto g = compute_geometry(describe_screen(GraphicsMode::Vga16), choose_page_format(false, {60, 80}), 79);
  // Column 1 starts one cell right of the margin; row 1 ends one cell below it.
  EXPECT_EQ(g.x(1), 15);  // 4.3625 + 11
  EXPECT_EQ(g.x(2), 20);  // 19.725
  EXPECT_EQ(g.y(1), 19);  // 18.633
  // 60 x 7.6333 + 11 = 469, which leaves 11 pixels below the last row of a page 480 high.
  EXPECT_EQ(g.y(60), 469);
  // Pixels per dot: 349 is the page width less both margins, and 79 columns of 30 dots make 2370
  // dots.
  EXPECT_FLOAT_EQ(g.window_scale, 349.0f / (30 * 79));
  // A damaged carriage width of 0 counts as 79 instead of dividing by zero.
  auto damaged = compute_geometry(describe_screen(GraphicsMode::Vga16), choose_page_format(false, {60, 80}), 0);
  EXPECT_FLOAT_EQ(damaged.window_scale, g.window_scale);
}

}  // namespace
