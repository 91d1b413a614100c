// The ESC/P of the streams other programs make: ESC/P 2's ESC ( commands
// read by their length bytes, the 24-pin printers' FS commands, a photo
// page in the page bitmap, the paper set lower.
#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace {

using bvtest::inches;
using bvtest::kEsc;
using bvtest::model;
using namespace bv::render;
using namespace std::string_literals;

constexpr double kLeft = 1800;
constexpr double kBaseline = 900;

// ESC ( commands carry a two-byte length: a known one is carried out, an
// unknown one passed over with exactly its bytes; FS commands likewise by
// their table.
TEST(EscpGrammar, ExtendedCommandsAreReadByTheirLength) {
  struct Case {
    const char* label;
    std::string command;
    std::string skipped;  // the name in the skip log, or empty
    std::uint64_t bytes;
    double line;  // from A's baseline to B's
  } cases[] = {
      {"an unknown ESC ( with data", kEsc + "(z\x03\x00" "abc"s, "ESC (", 8, 1200},
      {"units and a relative move", kEsc + "(U\x01\x00\x0A"s + kEsc + "(v\x02\x00\x24\x00"s, "", 0, 1200 + 720},
      // 3600 units of 5/3600 inch: 5 inches down, then the line feed.
      {"units and an absolute move", kEsc + "(U\x01\x00\x05"s + kEsc + "(V\x02\x00\x10\x0E"s, "", 0,
       inches(5) + 1200},
      {"FS 3 sets the line spacing", "\x1C" "3\x18", "", 0, 480},
      {"an FS Kanji command", "\x1C" "S\x01\x02", "FS S", 4, 1200},
      {"an unknown FS command", "\x1C" "q", "FS q", 2, 1200},
  };
  for (const Case& c : cases) {
    auto p = bvtest::escp("A" + c.command + "\r\nB", model(DotMatrixModel::Epson24Pin));
    ASSERT_EQ(p.pages.size(), 1u) << c.label;
    const auto& glyphs = p.pages[0].glyphs;
    ASSERT_EQ(glyphs.size(), 2u) << c.label;
    EXPECT_EQ(glyphs[1].code, U'B') << c.label;
    if (c.skipped.empty()) {
      EXPECT_EQ(p.skipped.total(), 0) << c.label;
    } else {
      ASSERT_TRUE(p.skipped.entries().count(c.skipped)) << c.label;
      EXPECT_EQ(p.skipped.entries().at(c.skipped).bytes, c.bytes) << c.label;
    }
    EXPECT_DOUBLE_EQ(glyphs[1].baseline - glyphs[0].baseline, c.line) << c.label;
  }
  // On a 9-pin Epson, FS is a control code that prints nothing.
  auto p = bvtest::escp("\x1C" "3A", model(DotMatrixModel::Epson9Pin));
  EXPECT_EQ(p.skipped.entries().at("control code 1Ch").bytes, 1u);
  EXPECT_EQ(p.pages[0].glyphs.size(), 2u);
}

// A grey photo at 360 x 360 dots on a 24-pin head (two passes a line, the
// second 1/360 inch down), every other dot set: millions of dots, all on
// the page, in memory of the page's size.
TEST(EscpPhoto, AFullPageAt360DotsPerInchDrawsWhole) {
  const int columns = 8 * 360;
  std::string pass = kEsc + "*\x28" + static_cast<char>(columns % 256) + static_cast<char>(columns / 256);
  for (int column = 0; column < columns; ++column) pass += column % 2 == 0 ? "\xAA\xAA\xAA" : "\x55\x55\x55";
  std::string stream = kEsc + "@";
  for (int band = 0; band < 75; ++band)  // 10 inches of 24 pins at 1/180 inch
    stream += pass + "\r" + kEsc + "+\x01\n" + pass + "\r" + kEsc + "+\x2F\n";
  auto p = bvtest::escp(stream, model(DotMatrixModel::Epson24Pin));
  ASSERT_EQ(p.pages.size(), 1u);
  const Page& page = p.pages[0];
  EXPECT_EQ(page.dropped, 0);
  EXPECT_LT(page.held_bytes(), 5u << 20);  // the letter sheet at 720 x 360 dots: 3 MB
  // The last band's dots, near the bottom right of the picture.
  bool near_the_end = false;
  for (double y = inches(9.9); y < inches(10); y += 10) near_the_end = near_the_end || bvtest::dot_at(page, kLeft + inches(7.99), y);
  EXPECT_TRUE(near_the_end);
}

// Paper set lower in the printer: every line comes that much further down.
TEST(EscpPaper, TheTopMarginMovesEveryLineDown) {
  PrinterSetup setup = model(DotMatrixModel::Epson9Pin);
  setup.top_margin = inches(0.25);
  auto p = bvtest::escp("A\r\n" + kEsc + "K\x01\x00\x80"s, setup);
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_DOUBLE_EQ(p.pages[0].glyphs[0].baseline, inches(0.25) + kBaseline);
  const auto strokes = bvtest::strokes(p.pages[0]);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_NEAR(strokes[0].y, inches(0.25) + 1200, 1e-9);
  EXPECT_DOUBLE_EQ(strokes[0].x, kLeft);
}

}  // namespace
