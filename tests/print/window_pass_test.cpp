#include <gtest/gtest.h>

#include "tests/print/pass_fixture.h"

namespace bv::print {
namespace {

using bvtest::PassFixture;

constexpr char kAnchor = '\x7F';
constexpr char kVertical = '\xB3';  // single vertical box line
constexpr char kHorizontal = '\xC4';

// "<8>", blanks to the column, "</8>", the attribute's start, the line, CR, its end.
std::string window_line(int blanks_before, const std::string& line, int pair = 1) {
  const std::string a = std::to_string(pair);
  return "<8>" + std::string(static_cast<std::size_t>(blanks_before), ' ') + "</8><" + a + ">" + line + "\r</" + a +
         ">";
}

// A window anchored at (row, column) with a box line `columns` cells to the
// right on its rows and a bottom border on row + height.
void put_window(PassFixture& f, int k, int row, int column, int type, const Bytes& text, int columns = 0,
                int height = 0) {
  Window& w = f.form.window(k);
  w.type = static_cast<std::int16_t>(type);
  w.row = static_cast<std::int16_t>(row);
  w.column = static_cast<std::int16_t>(column);
  w.text = text;
  set_at(f.form.row(row), column, kAnchor);
  for (int r = row; columns > 0 && r < row + std::max(height, 1); ++r) set_at(f.form.row(r), column + columns, kVertical);
  if (height > 0) set_at(f.form.row(row + height), column, kHorizontal);
}

TEST(WindowPass, WrapsByProportionalWidth) {
  struct Case {
    const char* what;
    int columns;  // 0: open to column 170
    int char_units;
    Bytes text;
    std::vector<std::string> lines;  // rows 2, 3, 4, 5
  };
  const Case cases[] = {
      {"three columns, 30-unit letters: two per line", 3, 30, "ABCDE", {"AB", "CD", "E", ""}},
      {"text ending at a line end: no empty line", 3, 30, "ABCD", {"AB", "CD", "", ""}},
      {"the last character alone on the next row", 3, 30, "ABC", {"AB", "C", "", ""}},
      {"line break code", 0, 30, "AB\x19" "CD\x19" "E", {"AB", "CD", "E", ""}},
      {"line break code at the end", 0, 30, "AB\x19", {"AB", "", "", ""}},
      {"the blank ends the line", 5, 30, "AB CDEFG", {"AB ", "CDEF", "G", ""}},
      {"narrow letters", 2, 15, "ABCDEFG", {"ABC", "DEF", "G", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bvtest::DriverBuilder d = bvtest::readable_driver();
    d.widths(1, c.char_units);
    PassFixture f(d);
    put_window(f, 4, 2, 6, 1, c.text, c.columns, 5);
    EXPECT_SENDS(std::string(), f.windows(1));
    for (int r = 2; r <= 5; ++r) {
      const std::string& line = c.lines[static_cast<std::size_t>(r - 2)];
      const std::string out = f.windows(r);
      EXPECT_BYTES_EQ(line.empty() ? std::string() : window_line(5, line), out);
    }
    EXPECT_EQ(f.progress.window.at(4), 0);
  }
}

TEST(WindowPass, WidthsComeFromTheWindowTypesFont) {
  bvtest::DriverBuilder d = bvtest::readable_driver();
  d.widths(3, 60).width(3, 'i', 10);
  PassFixture f(d);
  // Four columns, 120 units: one wide letter (a second would leave 0), or a
  // wide letter and five narrow ones.
  put_window(f, 0, 1, 1, 3, "WWWiiiiiiiiiW", 4, 5);
  const std::vector<std::string> lines = {"W", "W", "Wiiiii", "iiiiW", ""};
  for (int r = 1; r <= 5; ++r) {
    SCOPED_TRACE(r);
    const std::string& line = lines[static_cast<std::size_t>(r - 1)];
    const std::string out = f.windows(r);
    EXPECT_BYTES_EQ(line.empty() ? std::string() : window_line(0, line, 3), out);
  }
  EXPECT_EQ(f.progress.window.at(0), 0);
}

TEST(WindowPass, TheBottomBorderEndsTheWindow) {
  PassFixture f;
  put_window(f, 0, 2, 6, 1, "ABCDEFGH", 3, 1);
  EXPECT_SENDS(window_line(5, "AB"), f.windows(2));
  EXPECT_SENDS(std::string(), f.windows(3));
  EXPECT_EQ(f.progress.window.at(0), 0);
  EXPECT_SENDS(std::string(), f.windows(4));
}

TEST(WindowPass, ShadingAndTheStripAreThePlace) {
  PassFixture f;
  f.strip = {80, 79, 2, 2};
  put_window(f, 1, 1, 100, 1, "ABCDE");
  for (int x = 101; x <= 103; ++x) set_at(f.form.row(1), x, static_cast<std::uint8_t>(0xB0 + (x - 101)));
  set_at(f.form.row(1), 104, 'Z');  // four columns: shading counts as room
  EXPECT_SENDS(window_line(20, "ABC"), f.windows(1));
}

TEST(WindowPass, StartsOnlyPrintableWindows) {
  struct Case {
    const char* what;
    int type;
    int column;
    Bytes text;
    bool starts;
  };
  const Case cases[] = {
      {"printable", 2, 10, "Hi", true},
      {"text begins with a control byte (laser only)", 2, 10, "\x1F" "Hi", false},
      {"empty text", 2, 10, "", false},
      {"type 0 is an empty entry", 0, 10, "Hi", false},
      {"type beyond 7", 9, 10, "Hi", false},
      {"column past the strip", 2, 41, "Hi", false},
      {"column one past the strip's last", 2, 40, "Hi", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PassFixture f;
    f.strip = {1, 39, 1, 1};
    put_window(f, 200, 3, c.column, c.type, c.text);
    EXPECT_SENDS(c.starts ? window_line(c.column - 1, c.text, c.type) : std::string(), f.windows(3));
  }
}

TEST(WindowPass, TypeSevenAddsPairEleven) {
  PassFixture f;
  put_window(f, 0, 1, 1, 7, "ABCDEF", 3, 4);
  EXPECT_SENDS("<8></8><1><11>AB\r</1></11>", f.windows(1));
  EXPECT_SENDS("<8></8><1><11>CD\r</1></11>", f.windows(2));
}

TEST(WindowPass, TypeSevenOnDotMatrixReachesToTheBoxLine) {
  PassFixture f(bvtest::readable_driver(4));
  put_window(f, 0, 1, 1, 7, "ABCDEFGH");
  // Text in the cells right of the anchor would end an ordinary window at once.
  f.form.set_row(1, "\x7FXXX\xB3");
  f.form.set_row(2, "xxxx\xBA");
  EXPECT_SENDS("<8></8><1><11>ABC\r</1></11>", f.windows(1, PrintPath::DotMatrix));
  EXPECT_SENDS("<8></8><1><11>DEF\r</1></11>", f.windows(2, PrintPath::DotMatrix));
  f.form.set_row(3, "x");  // no box line: to column 170
  EXPECT_SENDS("<8></8><1><11>GH\r</1></11>", f.windows(3, PrintPath::DotMatrix));

  PassFixture g;
  put_window(g, 0, 1, 1, 1, "ABCDEFGH");
  g.form.set_row(1, "\x7F  X\xB3");
  EXPECT_SENDS(window_line(0, "AB"), g.windows(1, PrintPath::DotMatrix));  // the ordinary edge: three cells
}

TEST(WindowPass, LinesAreTranslatedForThePath) {
  bvtest::DriverBuilder d = bvtest::readable_driver();
  d.pair(10, "", "^");
  PassFixture f(d);
  put_window(f, 0, 1, 1, 1, "a\x01\x82\x7F");
  // Character path: national table (127 becomes a blank), then the literal
  // prefix before control bytes and 128..159.
  EXPECT_SENDS(window_line(0, "a^\x01^\x82 "), f.windows(1, PrintPath::Character));
  put_window(f, 0, 2, 1, 1, "a\x01\x82\x7F");
  f.progress.window.at(0) = 0;
  // Dot-matrix path, national type 1: unchanged, no prefixes.
  EXPECT_SENDS(window_line(0, "a\x01\x82\x7F"), f.windows(2, PrintPath::DotMatrix));
}

TEST(WindowPass, KindSevenSendsEscBangBeforeTheFirstWindow) {
  PassFixture f(bvtest::readable_driver(7));
  put_window(f, 0, 1, 1, 1, "A");
  put_window(f, 1, 1, 20, 1, "B");
  EXPECT_SENDS("\x1B!" + window_line(0, "A") + window_line(19, "B"), f.windows(1, PrintPath::DotMatrix));
  EXPECT_TRUE(f.progress.kind7.on());

  // Sent before the right-edge scan, so also for a window that has just met
  // its border.
  PassFixture g(bvtest::readable_driver(7));
  put_window(g, 0, 1, 1, 1, "ABCDEF", 3, 1);
  g.windows(1, PrintPath::DotMatrix);
  g.progress.kind7 = Kind7Toggle{};
  EXPECT_SENDS("\x1B!", g.windows(2, PrintPath::DotMatrix));
}

TEST(WindowPass, AnythingTheFormHoldsStaysInRange) {
  bvtest::DriverBuilder d = bvtest::readable_driver();
  d.widths(1, 255);
  PassFixture f(d);
  f.strip = {1, 170, 1, 1};
  put_window(f, 0, 1, 170, 1, "edge");  // no room right of the last column
  // Anchors the loader would have dropped.
  f.form.window(1) = {1, 1, 171, "beyond"};
  f.form.window(2) = {1, 200, 5, "row 200"};
  f.form.window(3) = {1, -4, -4, "negative"};
  put_window(f, 4, 2, 10, 1, "wide", 1, 3);  // one column, letters of 255 units
  f.form.window(5) = {1, 3, 1, Bytes("\xF0\xFE\xFF", 3)};  // bytes without a width

  const std::string row1 = f.windows(1);
  EXPECT_BYTES_EQ(std::string(), row1);
  // A letter wider than the whole window is printed alone, so the window moves on.
  const std::string row2 = f.windows(2);
  EXPECT_BYTES_EQ(window_line(9, "w"), row2);
  const std::string row3 = f.windows(3);
  EXPECT_BYTES_EQ(window_line(9, "i") + window_line(0, "\xF0\xFE\xFF"), row3);
  const std::string row4 = f.windows(4);
  EXPECT_BYTES_EQ(window_line(9, "d"), row4);
  const std::string row5 = f.windows(5);
  EXPECT_BYTES_EQ(std::string(), row5);
  const std::string row200 = f.windows(200);
  EXPECT_BYTES_EQ(window_line(4, "row 200"), row200);
}

}  // namespace
}  // namespace bv::print
