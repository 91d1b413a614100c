// The dot-matrix printer: bit images, line spacing, pitch and the national
// sets, for hand-made ESC/P streams.
#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace {

using bvtest::kEsc;
using bvtest::model;
using namespace bv::render;

// Column 1 is a quarter inch in, the first line at the top of the sheet;
// the baseline is 3/4 of a 1/6-inch line below the top.
constexpr double kLeft = 1800;
// Lengths are in 1/7200 inch: a 1/6-inch line is 1200 and a character at 10 per inch is 720.
constexpr double kTop = 0;
constexpr double kBaseline = kTop + 900;

// Takes numbers so that a stream can hold zero bytes: a plain literal added to a std::string ends
// at its first NUL.
std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += static_cast<char>(b);
  return s;
}

// The run is one column step plus one dot: at 60 per inch the step is 7200 / 60 = 120 and the dot
// 100, so 220. The head moves two steps, 240.
TEST(EscpPrinter, BitImagesHaveTheDensityOfTheirMode) {
  struct Case {
    const char* label;
    DotMatrixModel model;
    // The column count comes low byte first, so 2, 0 is two columns; ESC * and ESC ^ have a mode
    // byte before it. A column takes one byte for 8 pins, two for ESC ^, three for 24 pins and six
    // for 48.
    std::string command;  // for two columns whose top pin is set
    double run_width;     // one run of two dots, each as wide as the pin pitch
    double pin_pitch;
    double advance;
  } cases[] = {
      {"ESC K, 60 per inch", DotMatrixModel::Epson9Pin, "K" + bytes({2, 0, 0x80, 0x80}), 120 + 100, 100, 240},
      {"ESC L, 120", DotMatrixModel::Epson9Pin, "L" + bytes({2, 0, 0x80, 0x80}), 60 + 100, 100, 120},
      {"ESC Y, 120", DotMatrixModel::Epson9Pin, "Y" + bytes({2, 0, 0x80, 0x80}), 60 + 100, 100, 120},
      {"ESC Z, 240", DotMatrixModel::Epson9Pin, "Z" + bytes({2, 0, 0x80, 0x80}), 30 + 100, 100, 60},
      {"ESC * 4, 80", DotMatrixModel::Epson9Pin, "*" + bytes({4, 2, 0, 0x80, 0x80}), 90 + 100, 100, 180},
      {"ESC * 1 on 24 pins: 1/60 between pins", DotMatrixModel::Epson24Pin, "*" + bytes({1, 2, 0, 0x80, 0x80}),
       60 + 120, 120, 120},
      {"ESC * 39, 24 pins at 180", DotMatrixModel::Epson24Pin,
       "*" + bytes({39, 2, 0, 0x80, 0, 0, 0x80, 0, 0}), 40 + 40, 40, 80},
      {"ESC * 40, 24 pins at 360", DotMatrixModel::Epson24Pin,
       "*" + bytes({40, 2, 0, 0x80, 0, 0, 0x80, 0, 0}), 20 + 40, 40, 40},
      {"ESC * 72, 48 pins at 360", DotMatrixModel::Epson24Pin,
       "*" + bytes({72, 2, 0, 0x80, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0}), 20 + 20, 20, 40},
      {"ESC ^, nine pins", DotMatrixModel::Epson9Pin, "^" + bytes({0, 2, 0, 0x80, 0, 0x80, 0}), 120 + 100, 100, 240},
  };
  for (const Case& c : cases) {
    // The A after the image shows where the image left the head.
    auto p = bvtest::escp(kEsc + c.command + "A", model(c.model));
    ASSERT_EQ(p.pages.size(), 1u) << c.label;
    const Page& page = p.pages[0];
    const auto strokes = bvtest::strokes(page);
    // Both dots must come back as one stroke, even in ESC K, where the step of 120 is wider than
    // the dot of 100.
    ASSERT_EQ(strokes.size(), 1u) << c.label;
    EXPECT_DOUBLE_EQ(strokes[0].x, kLeft) << c.label;
    EXPECT_DOUBLE_EQ(strokes[0].y, kTop) << c.label;
    EXPECT_DOUBLE_EQ(strokes[0].width, c.run_width) << c.label;
    EXPECT_NEAR(strokes[0].height, c.pin_pitch, 1e-9) << c.label;
    ASSERT_EQ(page.glyphs.size(), 1u) << c.label;
    EXPECT_DOUBLE_EQ(page.glyphs[0].x, kLeft + c.advance) << c.label;
  }
}

TEST(EscpPrinter, BoxGlyphPassesLandOnTheirPins) {
  // The single horizontal line: twelve columns of 08h in the first pass
  // (pin 5), nothing in the second; the ninth pin of ESC ^ lies below pin 8.
  auto p = bvtest::escp(kEsc + "L" + bytes({12, 0}) + std::string(12, '\x08') + kEsc + "^" + bytes({0, 1, 0, 0, 0x80}));
  // 80h is the top pin, so 08h is four pins lower, at 4 * 100. Twelve columns 60 apart span eleven
  // steps and a dot, 760. ESC ^ carries on where ESC L stopped, twelve steps in.
  const auto strokes = bvtest::strokes(p.pages[0]);
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_NEAR(strokes[0].y, kTop + 4 * 100, 1e-9);
  EXPECT_DOUBLE_EQ(strokes[0].width, 11 * 60 + 100);
  EXPECT_NEAR(strokes[1].y, kTop + 8 * 100, 1e-9);
  EXPECT_DOUBLE_EQ(strokes[1].x, kLeft + 12 * 60);
}

// The parameter is a count of the model's unit: 24h is 36, and 36/216 inch is 1200; 1Eh is 30, and
// 30/180 inch is 1200 as well. ESC A with 8 gives 8/72 inch, 800, at once on an Epson, but on the
// IBM only after ESC 2.
TEST(EscpPrinter, LineSpacingFollowsTheModel) {
  struct Case {
    const char* label;
    DotMatrixModel model;
    std::string spacing;
    double line;
  } cases[] = {
      {"default 1/6", DotMatrixModel::Epson9Pin, "", 1200},
      {"ESC 0", DotMatrixModel::Epson9Pin, kEsc + "0", 900},
      {"ESC 1", DotMatrixModel::Epson9Pin, kEsc + "1", 700},
      {"ESC 3 n/216", DotMatrixModel::Epson9Pin, kEsc + "3\x24", 1200},
      {"ESC 3 n/180 on 24 pins", DotMatrixModel::Epson24Pin, kEsc + "3\x1E", 1200},
      {"ESC A n/72", DotMatrixModel::Epson9Pin, kEsc + "A\x08", 800},
      {"ESC A n/60 on 24 pins", DotMatrixModel::Epson24Pin, kEsc + "A\x0A", 1200},
      {"ESC + n/360", DotMatrixModel::Epson24Pin, kEsc + "+\x3C", 1200},
      {"FS 3 n/360, the NEC spacing", DotMatrixModel::Epson24Pin, "\x1C" "3\x3C", 1200},
      {"Epson: ESC 2 after ESC A is 1/6", DotMatrixModel::Epson9Pin, kEsc + "A\x08" + kEsc + "2", 1200},
      {"IBM: ESC A waits for ESC 2", DotMatrixModel::Ibm, kEsc + "A\x08", 1200},
      {"IBM: ESC 2 takes it", DotMatrixModel::Ibm, kEsc + "A\x08" + kEsc + "2", 800},
      {"IBM: ESC 3 n/216", DotMatrixModel::Ibm, kEsc + "3\x12", 600},
      {"ESC @ brings 1/6 back", DotMatrixModel::Epson9Pin, kEsc + "0" + kEsc + "@", 1200},
  };
  for (const Case& c : cases) {
    auto p = bvtest::escp(c.spacing + "A\r\nB", model(c.model));
    ASSERT_EQ(p.pages[0].glyphs.size(), 2u) << c.label;
    EXPECT_DOUBLE_EQ(p.pages[0].glyphs[1].baseline - p.pages[0].glyphs[0].baseline, c.line) << c.label;
    EXPECT_DOUBLE_EQ(p.pages[0].glyphs[1].x, kLeft) << c.label;
  }
  // ESC J and ESC j move the paper without returning the head.
  auto p = bvtest::escp("A" + kEsc + "J\x24" + "B" + kEsc + "j\x12" + "C");
  // 24h moves down 36/216 inch, 1200, and 12h moves back up 18/216, 600, which leaves C at 600
  // below A's baseline. B keeps the column after A.
  const auto& g = p.pages[0].glyphs;
  EXPECT_DOUBLE_EQ(g[1].baseline, kBaseline + 1200);
  EXPECT_DOUBLE_EQ(g[1].x, kLeft + 720);
  EXPECT_DOUBLE_EQ(g[2].baseline, kBaseline + 600);
  EXPECT_DOUBLE_EQ(p.pages[0].glyphs[0].baseline, kBaseline);
}

// The ESC ! byte adds up its styles: 1 is elite, 4 condensed and 20h double width, so 5 is elite
// condensed, 20 per inch or 360. ESC SP counts in 1/120 inch: 10 of them add 600.
TEST(EscpPrinter, PitchAndStyleSetTheAdvance) {
  struct Case {
    const char* label;
    std::string command;
    double advance;
  } cases[] = {
      {"10 per inch", "", 720},
      {"ESC M, 12", kEsc + "M", 600},
      {"ESC g, 15", kEsc + "g", 480},
      {"SI, condensed", "\x0F", 7200 / 17.14},
      {"DC2 cancels condensed", "\x0F\x12", 720},
      {"ESC W, double width", kEsc + "W\x01", 1440},
      {"SO, double width", "\x0E", 1440},
      {"ESC !, elite", kEsc + "!\x01", 600},
      {"ESC !, elite condensed", kEsc + "!\x05", 360},
      {"ESC !, double width", kEsc + "!\x20", 1440},
      {"ESC SP, extra space", kEsc + " \x0A", 720 + 600},
      {"ESC p, proportional without metrics", kEsc + "p\x01", 600},
  };
  for (const Case& c : cases) {
    auto p = bvtest::escp(c.command + "AB");
    ASSERT_EQ(p.pages[0].glyphs.size(), 2u) << c.label;
    // 7200 / 17.14 has no exact value, hence the tolerance.
    EXPECT_NEAR(p.pages[0].glyphs[1].x - p.pages[0].glyphs[0].x, c.advance, 1e-9) << c.label;
  }
  // Double width from SO ends with the line.
  auto p = bvtest::escp("\x0E" "A\r\nAB");
  // Glyphs 1 and 2 are the A and B of the second line.
  EXPECT_DOUBLE_EQ(p.pages[0].glyphs[2].x - p.pages[0].glyphs[1].x, 720);

  // Bold A, italic B, underlined C, double-struck D, with the earlier style cancelled before the
  // next letter. The literal is split before C because C is a hex digit and would otherwise join
  // the \x01 escape.
  p = bvtest::escp(kEsc + "EA" + kEsc + "F" + kEsc + "4B" + kEsc + "5" + kEsc + "-\x01" "C" + kEsc + "-" + bytes({0}) + kEsc +
                   "GD");
  const auto& g = p.pages[0].glyphs;
  ASSERT_EQ(g.size(), 5u);  // double strike prints D twice
  EXPECT_TRUE(g[0].style.bold);
  EXPECT_TRUE(g[1].style.italic);
  EXPECT_FALSE(g[2].style.bold || g[2].style.italic);
  EXPECT_DOUBLE_EQ(g[3].x, g[4].x);
  // The second strike falls a little lower in the same column.
  EXPECT_GT(g[4].baseline, g[3].baseline);
  ASSERT_EQ(p.pages[0].rects.size(), 1u);  // the underline under C
  EXPECT_DOUBLE_EQ(p.pages[0].rects[0].x, kLeft + 2 * 720);
}

// ESC T ends the subscript before D, so D is full size again and gives E its measure.
TEST(EscpPrinter, ScriptsAndDoubleHeightChangeTheSizeAndTheBaseline) {
  auto p = bvtest::escp("A" + kEsc + "S" + bytes({0}) + "B" + kEsc + "S\x01" "C" + kEsc + "TD" + kEsc + "w\x01" "E");
  const auto& g = p.pages[0].glyphs;
  ASSERT_EQ(g.size(), 5u);
  EXPECT_DOUBLE_EQ(g[1].em, g[0].em * 2 / 3);
  // Two thirds of the 1200 line is 800, with its baseline three quarters down at 600. The
  // subscript's 800 begins 400 lower, which makes 1000.
  EXPECT_DOUBLE_EQ(g[1].baseline, kTop + 600);  // superscript: the upper two thirds
  EXPECT_DOUBLE_EQ(g[2].baseline, kTop + 1000);  // subscript: the lower two thirds
  EXPECT_DOUBLE_EQ(g[3].em, g[0].em);
  EXPECT_DOUBLE_EQ(g[4].em, 2 * g[0].em);
  // The doubled character keeps its top at the top of the line, so the baseline goes from 900 to
  // 1800.
  EXPECT_DOUBLE_EQ(g[4].baseline, kTop + 1800);
  EXPECT_DOUBLE_EQ(g[4].x - g[3].x, 720);  // scripts keep the pitch
  EXPECT_EQ(p.skipped.total(), 0);
}

TEST(EscpPrinter, NationalSetsAndCharacterTables) {
  // ESC R 2 replaces eight ASCII codes with German letters and the section sign; ESC R 0 gives the
  // bracket back. Under table 0 the upper half is italic: C1h less 80h is 41h, A, and B3h is 33h,
  // 3. Under table 1 the same B3h is a box line.
  auto p = bvtest::escp(kEsc + "R\x02" "[\\]{|}~@" + kEsc + "R" + bytes({0}) + "[" + kEsc + "t" + bytes({0, 0xC1, 0xB3}) + kEsc + "t\x01\xB3");
  std::u32string codes;
  for (const auto& g : p.pages[0].glyphs) codes += g.code;
  EXPECT_EQ(codes, U"ÄÖÜäöüß§[A3│");
  // Glyph 9 is the A from C1h, after eight German characters and the bracket.
  EXPECT_TRUE(p.pages[0].glyphs[9].style.italic);
}

TEST(EscpPrinter, PositionsMarginsAndPages) {
  auto p = bvtest::escp(kEsc + "$" + bytes({0x3C, 0}) + "A" + kEsc + "\\" + bytes({0x78, 0}) + "B" + kEsc + "\\\x88\xFF" "C" + kEsc +
                        "l\x0A\r" "D\tE");
  const auto& g = p.pages[0].glyphs;
  EXPECT_DOUBLE_EQ(g[0].x, kLeft + 7200);
  EXPECT_DOUBLE_EQ(g[1].x, kLeft + 7200 + 720 + 7200);
  EXPECT_DOUBLE_EQ(g[2].x, kLeft + 7200 + 720 + 7200 + 720 - 7200);
  EXPECT_DOUBLE_EQ(g[3].x, kLeft + 7200);          // the left margin, ten columns in
  EXPECT_DOUBLE_EQ(g[4].x, kLeft + 7200 + 5760);  // the next tab, eight columns on

  // Eleven inches at six lines an inch are 66 lines, so 65 line feeds after A put B on the last
  // one and 66 put it on the next sheet. A form feed at the end opens no further page, but a
  // second one in a row puts out a blank page.
  struct Case {
    const char* label;
    std::string stream;
    std::size_t pages;
  } cases[] = {
      {"nothing", kEsc + "@", 0},
      {"a form feed", "A\f", 1},
      {"two form feeds", "A\f\f", 2},
      {"66 lines fill a letter page", "A" + std::string(65, '\n') + "B", 1},
      {"the 67th starts the next", "A" + std::string(66, '\n') + "B", 2},
      {"a page of 5 inches", kEsc + "C" + bytes({0, 5}) + "A" + std::string(30, '\n') + "B", 2},
      {"a page of 10 lines", kEsc + "C\x0A" "A" + std::string(10, '\n') + "B", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(bvtest::escp(c.stream).pages.size(), c.pages) << c.label;
}

TEST(EscpPrinter, UnknownCommandsAreReadByTheirLength) {
  // ESC ( has its length in the two bytes after z; ESC & defines characters 65 to 66 with 12 bytes
  // each, the 24 x's; the ESC B list ends at its zero. A length read wrong would let data such as
  // abc or x print as glyphs.
  auto p = bvtest::escp(kEsc + "(z" + bytes({3, 0}) + "abc" + kEsc + "&" + bytes({0, 65, 66}) + std::string(24, 'x') +
                        kEsc + "B" + bytes({5, 10, 0}) + kEsc + "y" + kEsc + "q\x01" + kEsc + "." +
                        bytes({0, 10, 10, 1, 8, 0, 0xF0}) + "A");
  ASSERT_EQ(p.pages.size(), 1u);
  ASSERT_EQ(p.pages[0].glyphs.size(), 1u);
  EXPECT_EQ(p.pages[0].glyphs[0].code, U'A');
  // ESC (, ESC &, ESC B, ESC y and ESC q are skipped; the ESC . raster is drawn and not counted.
  EXPECT_EQ(p.skipped.total(), 5);
  // The raster line: 8 dots of 10/3600 inch, 4 of them set.
  const auto strokes = bvtest::strokes(p.pages[0]);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_DOUBLE_EQ(strokes[0].x, kLeft);
  EXPECT_DOUBLE_EQ(strokes[0].width, 4 * 20);
  // The head passes over all 8 dots, set or not: 8 * 20 = 160.
  EXPECT_DOUBLE_EQ(p.pages[0].glyphs[0].x, kLeft + 160);
}

TEST(TextPrinter, CarriageReturnOverprintsAndBackspaceStrikesOver) {
  // Glyphs 0 to 6 are A to G in the order sent, and H is alone on the second page. A struck-over
  // character stays on the page beside the one printed on it.
  auto p = bvtest::text("AB\rCD\bE\r\nF\tG\fH");
  ASSERT_EQ(p.pages.size(), 2u);
  const auto& g = p.pages[0].glyphs;
  ASSERT_EQ(g.size(), 7u);
  EXPECT_DOUBLE_EQ(g[2].x, g[0].x);  // C over A
  EXPECT_DOUBLE_EQ(g[2].baseline, g[0].baseline);
  EXPECT_DOUBLE_EQ(g[4].x, g[3].x);  // E over D
  EXPECT_DOUBLE_EQ(g[5].x, kLeft);   // F starts the next line
  EXPECT_DOUBLE_EQ(g[5].baseline, kBaseline + 1200);
  EXPECT_DOUBLE_EQ(g[6].x, kLeft + 8 * 720);
  // The form feed goes back to the first line of the new sheet.
  EXPECT_DOUBLE_EQ(p.pages[1].glyphs[0].baseline, kBaseline);
  // Box characters are the PC's own.
  EXPECT_EQ(bvtest::text("\xDA").pages[0].glyphs[0].code, U'┌');
}

}  // namespace
