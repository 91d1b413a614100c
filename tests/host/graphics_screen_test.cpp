// The graphics screen's primitives: which pixels they light, clipping, the
// 2-colour mode, and the PNG file of the screen.
#include "host/graphics_screen.h"

#include <gtest/gtest.h>

#include "host/png_file.h"
#include "tests/support/png_reader.h"
#include "tests/support/screen_art.h"
#include "tests/support/test_support.h"

namespace {

using bvtest::screen_art;
using bvtest::white_screen;
using host::GraphicsMode;

TEST(GraphicsScreen, ModesHaveTheirSizeAndStartBlack) {
  host::GraphicsScreen s;
  EXPECT_EQ(s.width(), 0);
  s.set_pixel(0, 0, 15);  // text mode: nothing to draw on
  const struct {
    GraphicsMode mode;
    int w, h, colours;
  } modes[] = {{GraphicsMode::Vga16, 640, 480, 16}, {GraphicsMode::Ega16, 640, 350, 16}, {GraphicsMode::Cga2, 640, 200, 2}};
  for (const auto& m : modes) {
    // On the first pass there is still no graphics mode; from the second on, this lights a pixel
    // in the previous mode that set_mode must clear.
    s.set_pixel(3, 3, 15);
    s.set_mode(m.mode);
    EXPECT_EQ(s.width(), m.w);
    EXPECT_EQ(s.height(), m.h);
    EXPECT_EQ(s.colour_count(), m.colours);
    EXPECT_EQ(s.pixel(3, 3), 0) << "setting the mode clears the screen";
  }
}

TEST(GraphicsScreen, LinesLightBothEndsAndRoundHalvesTowardsTheEnd) {
  auto s = white_screen();
  s.line(1, 1, 5, 1, 0);  // horizontal
  s.line(1, 3, 1, 5, 0);  // vertical, drawn downwards
  // For x = 3 to 7, y is 5, 4.5, 4, 3.5, 3, and the halves become 4 and 3.
  s.line(3, 5, 7, 3, 0);  // 4 across, 2 up: y = 5 - i/2, halves towards (7, 3)
  // Here x follows from y: 9, 9.25, 9.5, 9.75, 10 for the rows 1 to 5, and 9.5 becomes 10.
  s.line(9, 1, 10, 5, 0); // steep: one pixel per row
  EXPECT_EQ(screen_art(s, 0, 0, 11, 6),
            "............\n"
            ".#####...#..\n"
            ".........#..\n"
            ".#....##..#.\n"
            ".#..##....#.\n"
            ".#.#......#.\n"
            "............\n");
  // The same line the other way round rounds its halves towards (3, 5).
  auto back = white_screen();
  // From (7, 3) y is 3, 3.5, 4, 4.5, 5 as x falls, and the halves become 4 and 5, so swapping the
  // ends changes which pixels light.
  back.line(7, 3, 3, 5, 0);
  EXPECT_EQ(screen_art(back, 2, 2, 8, 6),
            ".......\n"
            ".....#.\n"
            "...##..\n"
            ".##....\n"
            ".......\n");
}

TEST(GraphicsScreen, EverythingIsClippedToTheScreen) {
  auto s = white_screen(GraphicsMode::Ega16);
  // Ega16 has 350 rows, so the last pixel is (639, 349).
  s.line(-5, 2, 2, 2, 0);
  s.line(-100, -100, -1, -1, 0);
  s.line(-3, 10, 3, 4, 0);  // enters the screen at (0, 7)
  // Only columns 637 to 639 and rows 347 to 349 are on the screen.
  s.fill_rectangle(637, 347, 700, 400, 7);
  s.rectangle(-10, -10, 1000, 1000, 0);  // all four sides off the screen
  // One past the right and the bottom edge. Column 0 of row 1 staying blank shows that x = 640
  // does not run on into the next row.
  s.set_pixel(640, 0, 0);
  s.set_pixel(0, 350, 0);
  EXPECT_EQ(screen_art(s, 0, 0, 3, 8),
            "....\n"
            "....\n"
            "###.\n"
            "....\n"
            "...#\n"
            "..#.\n"
            ".#..\n"
            "#...\n"
            "....\n");
  EXPECT_EQ(screen_art(s, 636, 346, 639, 349),
            "....\n"
            ".+++\n"
            ".+++\n"
            ".+++\n");
}

TEST(GraphicsScreen, RectanglesTakeCornersInAnyOrder) {
  auto s = white_screen();
  s.rectangle(5, 4, 1, 1, 0);
  // Both corners belong to the rectangle: columns 7 to 9, rows 1 to 3. The outline above leaves
  // its inside untouched.
  s.fill_rectangle(9, 3, 7, 1, 7);
  EXPECT_EQ(screen_art(s, 0, 0, 10, 5),
            "...........\n"
            ".#####.+++.\n"
            ".#...#.+++.\n"
            ".#...#.+++.\n"
            ".#####.....\n"
            "...........\n");
}

TEST(GraphicsScreen, EllipsesOfThePreviewsBullets) {
  // The bullet of a VGA portrait page: radius ch / 3 = 2.544, aspect 0.75,
  // so semi-axes of 2.544 and 1.908 pixels.
  auto s = white_screen();
  // The radius is the horizontal semi-axis and the aspect scales the vertical one. Rounded to 3
  // and 2, they reach columns 1 to 7 and rows 1 to 5.
  s.ellipse(4, 3, 7.6333 / 3, 0.75, 0);
  EXPECT_EQ(screen_art(s, 0, 0, 8, 6),
            ".........\n"
            "...###...\n"
            "..#...#..\n"
            ".#.....#.\n"
            "..#...#..\n"
            "...###...\n"
            ".........\n");
  // A circle of radius 4: the column scan and the row scan meet without gaps.
  auto c = white_screen();
  c.ellipse(5, 5, 4, 1, 0);
  EXPECT_EQ(screen_art(c, 0, 0, 10, 10),
            "...........\n"
            "....###....\n"
            "..##...##..\n"
            "..#.....#..\n"
            ".#.......#.\n"
            ".#.......#.\n"
            ".#.......#.\n"
            "..#.....#..\n"
            "..##...##..\n"
            "....###....\n"
            "...........\n");
  // Tiny semi-axes light the centre's row and column only.
  auto t = white_screen();
  // The semi-axes are 1.2 and 0.36, rounded to 1 and 0, which leaves three pixels in one row.
  t.ellipse(2, 2, 1.2, 0.3, 0);
  EXPECT_EQ(screen_art(t, 0, 1, 4, 3), ".....\n.###.\n.....\n");
}

TEST(GraphicsScreen, TwoColourModeDithersTheGreys) {
  auto s = white_screen(GraphicsMode::Cga2);
  EXPECT_EQ(s.pixel(0, 0), 1) << "colour 15 is white";
  // Grey 7 lights a pixel where x + y is even and leaves it black where it is odd; the one pixel
  // of grey 8, at (6, 0), fits the same pattern.
  s.fill_rectangle(0, 0, 5, 1, 7);
  s.set_pixel(6, 0, 8);
  s.set_pixel(7, 0, 4);  // any other colour but black is white
  s.set_pixel(8, 0, 0);
  std::string rows;
  for (int y = 0; y <= 1; ++y) {
    for (int x = 0; x <= 8; ++x) rows += s.pixel(x, y) ? '.' : '#';
    rows += '\n';
  }
  EXPECT_EQ(rows, ".#.#.#..#\n#.#.#....\n");
  EXPECT_EQ(s.palette_colour(0), (host::Rgb{0, 0, 0}));
  EXPECT_EQ(s.palette_colour(1), (host::Rgb{255, 255, 255}));
}

TEST(PngFile, HoldsTheScreenWithThePalettesExactColours) {
  for (GraphicsMode mode : {GraphicsMode::Vga16, GraphicsMode::Ega16, GraphicsMode::Cga2}) {
    host::GraphicsScreen s;
    s.set_mode(mode);
    // Each colour covers two neighbouring columns, so in the 2-colour mode both halves of the
    // dither reach the image.
    for (int c = 0; c < 16; ++c) s.fill_rectangle(c * 2, 0, c * 2 + 1, 0, c);
    auto image = bvtest::decode_png(host::encode_png(s));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, s.width());
    EXPECT_EQ(image->height, s.height());
    // Compared through pixel(), not the colour drawn, because the 2-colour mode gives only 0 or 1
    // back.
    for (int x = 0; x < 32; ++x) EXPECT_EQ(image->at(x, 0), s.palette_colour(s.pixel(x, 0))) << x;
  }
  host::GraphicsScreen vga;
  vga.set_mode(GraphicsMode::Vga16);
  EXPECT_EQ(vga.palette_colour(7), (host::Rgb{0xAA, 0xAA, 0xAA}));
  EXPECT_EQ(vga.palette_colour(8), (host::Rgb{0x55, 0x55, 0x55}));
  EXPECT_EQ(vga.palette_colour(15), (host::Rgb{0xFF, 0xFF, 0xFF}));
}

TEST(PngFile, AFailedWriteLeavesNoFile) {
  bvtest::TempDir dir;
  host::GraphicsScreen s;
  s.set_mode(GraphicsMode::Cga2);
  EXPECT_NE(bvtest::code_of([&] { host::write_png_file(dir / "missing" / "out.png", s); }), 0);
  // The failed write must not create the folder either.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  host::write_png_file(dir / "out.png", s);
  EXPECT_TRUE(bvtest::decode_png(dir.read("out.png")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
}

}  // namespace
