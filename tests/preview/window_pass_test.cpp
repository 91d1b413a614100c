// Text windows on a VGA portrait page. The window is anchored at row 5,
// column 10 (x = 55, y = 49), its left neighbour blank; row 5 is free up to
// column 39, so W = 30 columns = 900 dots. Font 4 is 43 dots a character.
#include "preview/window_pass.h"

#include <gtest/gtest.h>

#include "host/machine.h"
#include "tests/preview/preview_fixture.h"
#include "tests/support/test_support.h"

namespace {

using bv::preview::WindowLine;
using bvtest::PreviewPage;

struct Line {
  std::string text;
  int x, y;
  long row;
};

bvtest::DriverBuilder window_fonts(int height4 = 50) {
  return bvtest::DriverBuilder().widths(4, 43).line_height(4, height4).widths(1, 60).line_height(1, 100);
}

std::vector<Line> lines_of(PreviewPage& p, int type, const std::string& text, char edge = 'X') {
  std::string row5(80, ' ');
  row5[9] = '\x7F';
  row5[39] = edge;
  p.loaded.form.set_row(5, row5);
  std::vector<Line> out;
  for (const WindowLine& l : bv::preview::lay_out_text_window(p.loaded, p.page, bv::Window{static_cast<std::int16_t>(type), 5, 10, text}))
    out.push_back({l.text, l.x, l.y, l.row});
  return out;
}

std::string describe(const std::vector<Line>& lines) {
  std::string s;
  for (const Line& l : lines)
    s += "[" + l.text + "] x " + std::to_string(l.x) + " y " + std::to_string(l.y) + " row " + std::to_string(l.row) + "\n";
  return s;
}

TEST(WindowLayout, InsetsAndBreaks) {
  const std::string a25(25, 'A');
  struct Case {
    const char* label;
    std::string text;
    char edge;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      // 20 x 43 = 860 leaves 40 dots, less than the inset of 45: the 20th
      // character overflows and, with no break before it, ends the line.
      {"inset 45", a25, 'X', {{std::string(20, 'A'), 55, 49, 5}, {std::string(5, 'A'), 55, 57, 6}}},
      {"\u2502 at the window end: inset 35", a25, '\xB3',
       {{std::string(21, 'A'), 55, 49, 5}, {std::string(4, 'A'), 55, 57, 6}}},
      {"a word that does not fit moves down whole", std::string(15, 'A') + " " + std::string(10, 'B'), 'X',
       {{std::string(15, 'A') + " ", 55, 49, 5}, {std::string(10, 'B'), 55, 57, 6}}},
      {"cut after the hyphen", std::string(15, 'A') + "-" + std::string(10, 'B'), 'X',
       {{std::string(15, 'A') + "-", 55, 49, 5}, {std::string(10, 'B'), 55, 57, 6}}},
      {"19h ends the line at once", "AB\x19" "CD", 'X', {{"AB\x19", 55, 49, 5}, {"CD", 55, 57, 6}}},
  };
  for (const Case& c : cases) {
    PreviewPage p(window_fonts());
    auto lines = lines_of(p, 4, c.text, c.edge);
    EXPECT_EQ(describe(lines), describe(c.lines)) << c.label;
  }
}

TEST(WindowLayout, LineRowsOfALineHeightOf40) {
  PreviewPage p(window_fonts(40));
  auto lines = lines_of(p, 4, "A\x19" "B\x19" "C\x19" "D\x19" "E\x19" "F\x19" "G");
  ASSERT_EQ(lines.size(), 7u) << describe(lines);
  const long rows[] = {5, 6, 7, 8, 8, 9, 10};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(lines[i].row, rows[i]) << i;
    EXPECT_EQ(lines[i].y, 49 + 6 * static_cast<int>(i)) << "0.8 cell = 6 pixels a line";
  }
}

TEST(WindowLayout, TheWindowEndsWhereTheNextRowHasNoFreeCell) {
  PreviewPage p(window_fonts());
  p.loaded.form.set_row(6, std::string(9, ' ') + "X");
  auto lines = lines_of(p, 4, std::string(25, 'A'));
  EXPECT_EQ(describe(lines), describe({{std::string(20, 'A'), 55, 49, 5}}));
}

TEST(WindowLayout, RightAlignedLinesStartAtTheirRoom) {
  PreviewPage p(window_fonts());
  // Total without the leading 10h: 86 dots; x = 55 + (900 - 86 + 10) x 349 / 2370.
  auto lines = lines_of(p, 4, "\x10" "AB");
  EXPECT_EQ(describe(lines), describe({{"\x10" "AB", 55 + 121, 49, 5}}));
}

TEST(WindowLayout, TypeSevenStartsOneRowHigherInFont1) {
  PreviewPage p(window_fonts());
  std::string row5(80, ' ');
  row5[9] = '\x7F';
  for (int c = 11; c <= 29; ++c) row5[static_cast<std::size_t>(c - 1)] = 'T';  // text-bearing cells
  row5[29] = '\xB3';                                                         // the box line ends it
  p.loaded.form.set_row(5, row5);
  // W = 20 columns = 600 dots, inset 45 - 10 = 35: ten 60-dot characters
  // leave 0 dots, so the tenth overflows.
  std::vector<Line> lines;
  for (const WindowLine& l : bv::preview::lay_out_text_window(p.loaded, p.page, bv::Window{7, 5, 10, std::string(12, 'A')}))
    lines.push_back({l.text, l.x, l.y, l.row});
  // The second line: 250 + 100 dots = row 7; 100 dots = 15 pixels down.
  EXPECT_EQ(describe(lines), describe({{std::string(10, 'A'), 55, 41, 5}, {"AA", 55, 56, 7}}));
}

TEST(WindowLayout, AnAnchorWithoutFreeCellDrawsItsFirstCharacterAlone) {
  PreviewPage p(window_fonts());
  p.loaded.form.set_row(5, std::string(9, ' ') + "X");
  std::vector<Line> lines;
  for (const WindowLine& l : bv::preview::lay_out_text_window(p.loaded, p.page, bv::Window{4, 5, 10, "ABC"}))
    lines.push_back({l.text, l.x, l.y, l.row});
  EXPECT_EQ(describe(lines), describe({{"A", 55, 49, 5}, {"BC", 55, 57, 6}}));
}

// After a break, a word wider than the window never fits: each new line
// cuts back to the break and draws nothing. In a font of line height 0 the
// line never moves down either, so the layout ends instead of repeating the
// empty line for ever; with a height it goes on down the window as before.
TEST(WindowLayout, AWordThatNeverFitsEndsAWindowThatDoesNotMoveDown) {
  const std::string text = "AB " + std::string(25, 'C');
  PreviewPage flat(window_fonts(0));
  EXPECT_EQ(describe(lines_of(flat, 4, text)), describe({{"AB ", 55, 49, 5}, {"", 55, 49, 5}}));
  // Two lines that take turns: the 19h line, then the word cut back past it.
  EXPECT_EQ(describe(lines_of(flat, 4, "A-\x19" + std::string(25, 'A'))),
            describe({{"A-\x19", 55, 49, 5}, {"", 55, 49, 5}, {"\x19", 55, 49, 5}}));
  PreviewPage sound(window_fonts());
  sound.loaded.form.set_row(6, std::string(39, ' ') + "X");  // as narrow as row 5
  sound.loaded.form.set_row(7, std::string(9, ' ') + "X");   // the end of the window
  EXPECT_EQ(describe(lines_of(sound, 4, text)), describe({{"AB ", 55, 49, 5}, {"", 55, 57, 6}}));
}

TEST(WindowPass, DrawsBoxesAndSkipsWhatHasNoFont) {
  PreviewPage p(window_fonts());
  std::string row5(80, ' ');
  row5[9] = '\x7F';
  row5[39] = 'X';
  p.loaded.form.set_row(5, row5);
  p.loaded.form.window(0) = bv::Window{8, 5, 10, "AB"};   // a type without a width table
  p.loaded.form.window(1) = bv::Window{4, 5, 10, ""};     // nothing to measure
  p.loaded.form.window(2) = bv::Window{4, 5, 81, "AB"};   // past column C
  p.loaded.form.window(3) = bv::Window{4, 5, -1, "AB"};
  bvtest::TempDir dir;
  auto t = host::make_test_machine(dir.path(), dir.path());
  auto canvas = p.canvas();
  bv::preview::draw_windows(t.machine->drives(), p.loaded, canvas);
  EXPECT_EQ(p.art(0, 0, 100, 60), bvtest::screen_art(bvtest::white_screen(), 0, 0, 100, 60));
  EXPECT_EQ(p.polls, 201) << "one poll per entry of the table";

  p.loaded.form.window(4) = bv::Window{4, 5, 10, "Ab"};
  bv::preview::draw_windows(t.machine->drives(), p.loaded, canvas);
  auto expected = bvtest::white_screen();
  // 43 dots = 6 pixels wide, 7 high; lower case 5.
  expected.rectangle(55, 49, 61, 42, 0);
  expected.rectangle(61, 49, 67, 44, 0);
  EXPECT_EQ(p.art(50, 38, 72, 52), bvtest::screen_art(expected, 50, 38, 72, 52));
}

}  // namespace
