// The line-art pass: the strokes of each class of character, in the cell at
// column 1, row 1 of a VGA portrait page (x = 15..19, bottom edge y = 19).
#include "preview/line_art_pass.h"

#include <gtest/gtest.h>

#include "tests/preview/preview_fixture.h"

namespace {

using bvtest::PreviewPage;

// Each case draws one row on a fresh page and compares a small pixel window around the first cell.
// The window is wider and taller than the cell, so a stroke that leaves it on any side is seen.
TEST(LineArtPass, StrokesOfEachClass) {
  struct Case {
    const char* label;
    // "\x7F" "A" is split because a hex escape would take in the A as a further digit.
    std::string row;
    // Twelve lines of eight characters: '.' is paper, '#' a stroke and '+' grey shading. In the
    // cross, the horizontal line is at y = 15 and the vertical at x = 17, running from y = 11 to
    // 20, one pixel past the bottom edge.
    const char* art;  // x 14..21, y 10..21
  };
  const Case cases[] = {
      {"\u253c cross: both full lines through the centre", "\xC5",
       "........\n...#....\n...#....\n...#....\n...#....\n.#####..\n...#....\n...#....\n...#....\n...#....\n"
       "...#....\n........\n"},
      {"\u250c corner: right half and lower half", "\xDA",
       "........\n........\n........\n........\n........\n...###..\n...#....\n...#....\n...#....\n...#....\n"
       "........\n........\n"},
      {"\u2518 corner: left half and upper half", "\xD9",
       "........\n...#....\n...#....\n...#....\n...#....\n.###....\n........\n........\n........\n........\n"
       "........\n........\n"},
      {"\u2550 double line: one horizontal line", "\xCD",
       "........\n........\n........\n........\n........\n.#####..\n........\n........\n........\n........\n"
       "........\n........\n"},
      {"\u2551 double vertical: one vertical line", "\xBA",
       "........\n...#....\n...#....\n...#....\n...#....\n...#....\n...#....\n...#....\n...#....\n...#....\n"
       "...#....\n........\n"},
      {"code 16: grey block 0.8 cell high", "\x10",
       "........\n........\n........\n.+++++..\n.+++++..\n.+++++..\n.+++++..\n.+++++..\n.+++++..\n.+++++..\n"
       "........\n........\n"},
      {"\u25a0 code 254: outline square", "\xFE",
       "........\n........\n........\n.#####..\n.#...#..\n.#...#..\n.#...#..\n.#...#..\n.#...#..\n.#####..\n"
       "........\n........\n"},
      {"code 7: bullet ellipse at the cell centre", "\x07",
       "........\n........\n........\n..###...\n.#...#..\n#.....#.\n.#...#..\n..###...\n........\n........\n"
       "........\n........\n"},
      {"anchor before \u2592: grey block, joining the shading's own", "\x7F\xB1",
       "........\n........\n........\n.+++++++\n.+++++++\n.+++++++\n.+++++++\n.+++++++\n.+++++++\n.+++++++\n"
       "........\n........\n"},
      {"anchor before a letter: nothing", "\x7F" "A",
       "........\n........\n........\n........\n........\n........\n........\n........\n........\n........\n"
       "........\n........\n"},
      {"text and markers: nothing", "\x01" "Ab",
       "........\n........\n........\n........\n........\n........\n........\n........\n........\n........\n"
       "........\n........\n"},
  };
  for (const Case& c : cases) {
    // A new page for each case keeps earlier strokes out of the comparison.
    PreviewPage p;
    p.set_rows({c.row});
    auto canvas = p.canvas();
    bv::preview::line_art_pass(p.loaded.form, canvas);
    // Both corners are included: x 14 to 21 and y 10 to 21.
    EXPECT_EQ(p.art(14, 10, 21, 21), c.art) << c.label;
  }
}

TEST(LineArtPass, StackedVerticalsJoinAndThePageEndsAtItsFormat) {
  PreviewPage p;
  // One row and one column more than the page holds, so that characters can be placed just outside
  // it.
  std::vector<std::string> rows(61, std::string(81, ' '));
  rows[0][0] = rows[1][0] = '\xB3';  // two stacked verticals in column 1
  rows[0][80] = '\xDB';              // column 81: past the 80 columns
  rows[60][0] = '\xDB';              // row 61: past the 60 lines
  p.set_rows(rows);
  auto canvas = p.canvas();
  bv::preview::line_art_pass(p.loaded.form, canvas);
  // Ink is 0 and paper 15. The first vertical reaches y = 20, past its cell's edge at 19, which
  // leaves no gap where the second begins.
  for (int y = 11; y <= 27; ++y) EXPECT_EQ(p.screen.pixel(17, y), 0) << y;  // y(2) = 26, one past it
  EXPECT_EQ(p.screen.pixel(17, 28), 15);
  // Samples 5 by 7 pixels where column 81 would lie; a full block drawn there would fill them.
  EXPECT_EQ(p.art(p.page.x(81), p.page.y(1) - 6, p.page.x(81) + 4, p.page.y(1)),
            ".....\n.....\n.....\n.....\n.....\n.....\n.....\n");
  // This point lies just above the bottom edge of row 61, in column 1, where the other full block
  // would show.
  EXPECT_EQ(p.screen.pixel(16, p.page.y(61) - 1), 15);
  // Rows 1 and 2 poll once each. The blank rows after them do not, and row 61 is not blank but
  // lies past the page's end.
  EXPECT_EQ(p.polls, 2) << "one poll per row that is not blank, within the page's 60 lines";
}

}  // namespace
