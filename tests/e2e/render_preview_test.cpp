// The laser page bvrender draws from bvprint's bytes and the page bvpreview
// draws of the same form, brought to the same scale: box lines and grid
// text stand in the same places within a preview pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/png_reader.h"
#include "tests/e2e/laser_driver.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using host::GreyImage;

// The preview's page on a VGA screen for a portrait form of up to 60 rows
// and 80 columns: 8 of 8.5 inches across for 80 columns, 10.5 of 11 inches
// down for 60 rows, fitted to 480 pixels of height.
struct PreviewGeometry {
  double cw = 0, ch = 0, lm = 0, tm = 0;
  PreviewGeometry() {
    const double page_height = 480, page_width = std::nearbyint(480 / 11.0 * 8.5);
    const double printable_height = std::nearbyint(page_height * 10.5 / 11), printable_width = std::nearbyint(page_width * 8 / 8.5);
    ch = printable_height / 60;
    cw = printable_width / 80;
    tm = std::nearbyint(0.5 * ch * 6 / 2);
    lm = std::nearbyint(0.5 * cw * 10 / 2);
  }
  // Grid positions: a column counted from 1 at the left edge of column 1,
  // a row from 1 at the top edge of row 1, fractions within the cell.
  double x(double column) const { return column * cw + lm; }
  double y(double row) const { return (row - 1) * ch + tm; }
};

// The laser page at 300 dpi: column 1 at the logical page's left edge, a
// quarter inch in; row 1 at the top margin, half an inch down.
constexpr double kDpi = 300;
double laser_column(double x) { return (x / kDpi - 0.25) / 0.1 + 1; }
double laser_row(double y) { return (y / kDpi - 0.5) * 6 + 1; }

bool dark(const GreyImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] < 100;
}

// The centres of lines that cross a band of the image whole: columns (or
// rows) dark over nine tenths of it.
std::vector<double> lines_across(const GreyImage& image, bool vertical, int from, int to) {
  std::vector<double> centres;
  const int length = vertical ? image.width : image.height;
  int run = 0;
  for (int at = 0; at <= length; ++at) {
    int count = 0;
    if (at < length)
      for (int k = from; k < to; ++k) count += vertical ? dark(image, at, k) : dark(image, k, at);
    if (at < length && count >= 0.9 * (to - from)) {
      ++run;
    } else if (run > 0) {
      centres.push_back(at - (run + 1) / 2.0);
      run = 0;
    }
  }
  return centres;
}

// The first dark column between two columns over a band of rows.
int first_ink(const GreyImage& image, int x_from, int x_to, int y_from, int y_to) {
  for (int x = x_from; x < x_to; ++x)
    for (int y = y_from; y < y_to; ++y)
      if (dark(image, x, y)) return x;
  return -1;
}

TEST(RenderAndPreview, LaserPageAndPreviewPutBoxesAndTextInTheSamePlaces) {
  bvtest::TempDir dir;
  fs::copy(fs::path(BV_SOURCE_DIR) / "examples/demo", dir.path(), fs::copy_options::recursive);
  dir.write("LASER.DRV", bvtest::laserjet(12, 0).bytes());
  dir.write("FORM.CFG", "\".\",\"LASER.DRV\",\"OUT.PCL\",79,1,1,0,0,0,0\r\n");
  ASSERT_EQ(bvtest::run_bvprint(dir.path(), {"DEMO", "/P"}).status, 0);
  bvtest::RunOptions o;
  o.cwd = dir.path();
  ASSERT_EQ(bvtest::run_program(BVRENDER_PATH, {"--png", "laser-%d.png", "--dpi", "300", "OUT.PCL"}, o).status, 0);
  auto preview = bvtest::run_program(BVPREVIEW_PATH, {"DEMO", "--png", "preview.png"}, o);
  ASSERT_EQ(preview.status, 0) << preview.err;
  const GreyImage laser = bvtest::read_grey_png(dir / "laser-1.png").value();
  const GreyImage screen = bvtest::read_grey_png(dir / "preview.png").value();
  const PreviewGeometry g;
  auto laser_y = [](double row) { return static_cast<int>(std::lround(((row - 1) / 6 + 0.5) * kDpi)); };
  auto laser_x = [](double column) { return static_cast<int>(std::lround(((column - 1) / 10 + 0.25) * kDpi)); };

  // The demo's box: rows 1 to 17, columns 1 to 76, ruled under rows 3, 6 and
  // 10. A box line runs on across rows, the outline of a character (the
  // preview's text) does not.
  auto in_preview = [&](std::vector<double> laser_lines, bool vertical) {
    for (double& v : laser_lines) v = vertical ? g.x(laser_column(v)) : g.y(laser_row(v));
    return laser_lines;
  };
  // Only the form's own part of the page: the preview's screen around the
  // paper is black.
  auto on_the_form = [](std::vector<double> lines, double from, double to) {
    std::erase_if(lines, [&](double v) { return v < from || v > to; });
    return lines;
  };
  const auto laser_columns = in_preview(lines_across(laser, true, laser_y(1.6), laser_y(9.9)), true);
  const auto preview_columns =
      on_the_form(lines_across(screen, true, static_cast<int>(g.y(1.6)), static_cast<int>(g.y(9.9))), g.x(0.5), g.x(77));
  const auto laser_rows = in_preview(lines_across(laser, false, laser_x(2), laser_x(75)), false);
  const auto preview_rows =
      on_the_form(lines_across(screen, false, static_cast<int>(g.x(2)), static_cast<int>(g.x(75))), g.y(0.5), g.y(18));
  for (const auto& [what, a, b] : {std::tuple{"columns", laser_columns, preview_columns}, std::tuple{"rows", laser_rows, preview_rows}}) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1.0) << what << " line " << i + 1;
  }
  EXPECT_EQ(laser_columns.size(), 2u);
  EXPECT_EQ(laser_rows.size(), 5u);

  // Grid text: where the company name starts in row 2 and "Notes:" in row
  // 15. Text windows are not compared: the laser path starts a window's
  // lines one column left of its anchor cell, the preview at the anchor
  // cell itself.
  for (double row : {2.0, 15.0}) {
    const int laser_first = first_ink(laser, laser_x(2), laser_x(75), laser_y(row + 0.1), laser_y(row + 0.9));
    const int screen_first = first_ink(screen, static_cast<int>(g.x(2)), static_cast<int>(g.x(75)),
                                       static_cast<int>(g.y(row + 0.1)), static_cast<int>(g.y(row + 0.9)));
    EXPECT_NEAR(g.x(laser_column(laser_first)), screen_first, 1.0) << "row " << row;
  }
}

}  // namespace
