// The text pass on a VGA portrait page: font 4 is 30 dots wide (4 pixels) and
// 50 dots high (boxes 7 pixels high, lower case 5); font 1 is 60 dots wide (9
// pixels) and 100 high (14, lower case 9). Expected boxes are drawn with the
// screen's own rectangle on a second screen.
#include "preview/text_pass.h"

#include <gtest/gtest.h>

#include "preview/run_finder.h"
#include "tests/preview/preview_fixture.h"

namespace {

using bvtest::PreviewPage;

// Draws form rows as character boxes and compares the screen with one built from expected
// rectangles, then tests on its own the search that splits a row into runs. The two belong
// together: a run is placed at the cell where it starts, while the characters inside it advance by
// whole pixels of their font. Both fonts differ in width and height, so a wrong choice of font
// shows up in the boxes.
bvtest::DriverBuilder two_fonts() {
  return bvtest::DriverBuilder().widths(4, 30).line_height(4, 50).widths(1, 60).line_height(1, 100);
}

// The first corner is the lower left, on the baseline, and the second the upper right, so y1 is
// larger than y2.
struct Box {
  int x1, y1, x2, y2;
};

// Both screens as art where they differ, for a readable failure.
std::string differences(const host::GraphicsScreen& expected, const host::GraphicsScreen& actual) {
  // Bounds start inside out, larger than a VGA screen and below zero, so the first differing pixel
  // sets all four and x1 stays -1 when there is none.
  int x0 = 640, y0 = 480, x1 = -1, y1 = -1;
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x)
      if (expected.pixel(x, y) != actual.pixel(x, y)) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) return "";
  return "expected\n" + bvtest::screen_art(expected, x0 - 1, y0 - 1, x1 + 1, y1 + 1) + "actual\n" +
         bvtest::screen_art(actual, x0 - 1, y0 - 1, x1 + 1, y1 + 1);
}

TEST(TextPass, CharacterBoxes) {
  struct Case {
    const char* label;
    std::string row;
    std::vector<Box> boxes;
  };
  // After "AB" and a line character, "C" is in column 4: 4 x 4.3625 + 11 = 28.45, so x = 28.
  // Stepping on by 4 pixels from 15 would give 27.
  const Case cases[] = {
      {"upper then lower case, a blank advancing without drawing", "Ab cd",
       {{15, 19, 19, 12}, {19, 19, 23, 14}, {27, 19, 31, 14}, {31, 19, 35, 14}}},
      {"code 1: font 1; after three blanks font 4 at the word's own cell", "\x01" "Ab   Cd",
       {{15, 19, 24, 5}, {24, 19, 33, 10}, {42, 19, 46, 12}, {46, 19, 50, 14}}},
      {"marker 15: font 1's metrics on a baseline half a cell higher", "\x0F" "A", {{15, 15, 24, 1}}},
      {"marker 240: wide double-high boxes, lower case too", "\xF0" "ab", {{15, 19, 43, 4}, {43, 19, 71, 4}}},
      {"a graphic character ends the run; the next starts at its cell", "AB\xB3" "CD",
       {{15, 19, 19, 12}, {19, 19, 23, 12}, {28, 19, 32, 12}, {32, 19, 36, 12}}},
      {"a character alone in column 80", std::string(79, ' ') + "X", {{360, 19, 364, 12}}},
      {"box-drawing characters only: nothing", "\xDA\xC4\xC4\xBF", {}},
      {"past column 80: nothing", std::string(80, ' ') + "X", {}},
  };
  for (const Case& c : cases) {
    // A fresh page for each case keeps earlier boxes off the screen.
    PreviewPage p(two_fonts());
    p.set_rows({c.row});
    auto canvas = p.canvas();
    bv::preview::text_pass(p.loaded, canvas);
    auto expected = bvtest::white_screen();
    for (const Box& b : c.boxes) expected.rectangle(b.x1, b.y1, b.x2, b.y2, 0);
    EXPECT_EQ(differences(expected, p.screen), "") << c.label;
  }
}

TEST(TextPass, PollsOncePerRowThatIsNotBlank) {
  PreviewPage p(two_fonts());
  p.set_rows({"A", "", "\xC4", "B"});
  auto canvas = p.canvas();
  bv::preview::text_pass(p.loaded, canvas);
  // Row 3 holds only a line character and draws no box, yet it counts; the empty row 2 does not.
  EXPECT_EQ(p.polls, 3);
}

TEST(RunFinder, SplitsTheFilteredRow) {
  const bv::CharTables tables = bv::build_filters();
  struct Case {
    const char* label;
    std::string grid;
    long columns, start;
    // Both are columns counted from 1 and inclusive; 0, 0 means no run. Searching again from last
    // + 1 continues the row, as the first two cases do with 5 and then 6.
    long first, last;
  };
  const Case cases[] = {
      {"a word ends at its third blank, which it includes", "AB   CD", 80, 1, 1, 5},
      {"the next word starts a run of its own", "AB   CD", 80, 6, 6, 10},
      {"two blanks stay inside the run", "AB  CD", 80, 1, 1, 9},
      {"leading blanks are skipped", "   A", 80, 1, 4, 7},
      {"a marker ends the run before it", "AB\x02" "CD", 80, 1, 1, 2},
      {"a run may start with a marker", "AB\x02" "CD", 80, 3, 3, 8},
      {"a graphic character is included", "AB\xC4" "CD", 80, 1, 1, 3},
      {"column C ends the run", "ABCDEFGH", 5, 1, 1, 5},
      {"a character alone in column C", "    X", 5, 1, 5, 5},
      {"bytes with no rule of their own count as text", "A\xE0\xE1", 80, 1, 1, 6},
      {"a blank row has no run", "     ", 5, 1, 0, 0},
      {"nothing past column C", "ABCDE", 5, 6, 0, 0},
  };
  for (const Case& c : cases) {
    // The blanks that fill up a short row matter: in "AB  CD" the third blank after "D" is column
    // 9, where the run ends.
    const std::string grid = bv::fit(c.grid, static_cast<std::size_t>(c.columns));
    std::string text = grid;
    // Translation works in place, so it gets a copy; find_run takes the filtered text as well as
    // the original codes.
    bv::translate(text, bv::preview::build_preview_tables().text_filter);
    auto run = bv::preview::find_run(tables, text, grid, c.columns, c.start);
    EXPECT_EQ(run.first, c.first) << c.label;
    EXPECT_EQ(run.last, c.last) << c.label;
  }
}

}  // namespace
