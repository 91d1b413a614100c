// The laser printer: where marks land for hand-made PCL streams.
#include <gtest/gtest.h>

#include "render/pcl_raster.h"
#include "tests/render/render_fixture.h"

namespace {

using bvtest::decipoints;
using bvtest::dots;
using bvtest::inches;
using bvtest::kEsc;
using namespace bv::render;

// Letter portrait: the logical page starts 75 dots in; the PCL origin is at
// the top margin (1/2 inch); row 0's baseline is 3/4 of a line below it.
constexpr double kLeft = 75 * 24;
// Marks are placed in units of 1/7200 inch, so half an inch is 3600 and a dot of 1/300 inch is 24.
constexpr double kTop = 3600;
// At six lines per inch a line is 7200 / 6 = 1200 units, and three quarters of it is 900.
constexpr double kHome = kTop + 900;

// Falls back to a default mark when nothing was printed, so a caller's comparison can run without
// reaching into an empty vector. The reference otherwise points into p, which must outlive it.
const GlyphMark& last_glyph(const bvtest::Printed& p) {
  static const GlyphMark none{};
  if (p.pages.empty() || p.pages.back().glyphs.empty()) return none;
  return p.pages.back().glyphs.back();
}

// Rows count in lines and columns in character cells: five rows of 50 dots are 250 dots, ten
// columns of 30 dots are 300. At 8 lines per inch a line is 900 units, so the first baseline falls
// 675 below kTop and four rows add 3600. A motion index of 6 means 6/120 inch, or 360 units.
TEST(PclPrinter, PlacesTextWhereTheCursorMovesIt) {
  struct Case {
    const char* label;
    std::string moves;
    // Where the Z printed after the moves must stand: its left edge and its baseline.
    double x, y;
  } cases[] = {
      {"home", "", kLeft, kHome},
      {"dots", kEsc + "*p300X" + kEsc + "*p600Y", kLeft + dots(300), kTop + dots(600)},
      {"relative dots", kEsc + "*p300x300Y" + kEsc + "*p+30X" + kEsc + "*p-60Y", kLeft + dots(330), kTop + dots(240)},
      {"decipoints", kEsc + "&a720H" + kEsc + "&a1440V", kLeft + decipoints(720), kTop + decipoints(1440)},
      {"relative decipoints", kEsc + "&a720h+72H", kLeft + decipoints(792), kHome},
      {"rows and columns", kEsc + "&a5R" + kEsc + "&a10C", kLeft + dots(300), kHome + dots(250)},
      {"relative rows", kEsc + "&a5R" + kEsc + "&a-2R", kLeft, kHome + dots(150)},
      {"rows at 8 lines per inch", kEsc + "&l8D" + kEsc + "&a4R", kLeft, kTop + 675 + 4 * 900},
      {"unit of measure", kEsc + "&u600D" + kEsc + "*p600X", kLeft + inches(1), kHome},
      {"cursor pushed and popped", kEsc + "*p100x100Y" + kEsc + "&f0S" + kEsc + "*p500X" + kEsc + "&f1S",
       kLeft + dots(100), kTop + dots(100)},
      {"no move left of the page", kEsc + "*p-50X", kLeft, kHome},
      {"carriage return overprints", "AB\r", kLeft, kHome},
      {"backspace", "A\b", kLeft, kHome},
      {"tab", "A\t", kLeft + 8 * dots(30), kHome},
      {"line feed keeps the column", "A\n", kLeft + dots(30), kHome + dots(50)},
      {"CR LF by line termination 2", kEsc + "&k2G" + "A\n", kLeft, kHome + dots(50)},
      {"motion index", kEsc + "&k6HA", kLeft + 360, kHome},
      {"12 pitch", kEsc + "(s12HA", kLeft + 600, kHome},
      {"left margin", kEsc + "&a10L" + "ABC\r", kLeft + dots(300), kHome},
      {"half line feed", kEsc + "=", kLeft, kHome + dots(25)},
  };
  for (const Case& c : cases) {
    // The reset gives each case the same starting state, and the Z makes the otherwise invisible
    // cursor position readable as a mark.
    auto p = bvtest::pcl(kEsc + "E" + c.moves + "Z");
    ASSERT_EQ(p.pages.size(), 1u) << c.label;
    EXPECT_DOUBLE_EQ(last_glyph(p).x, c.x) << c.label;
    EXPECT_DOUBLE_EQ(last_glyph(p).baseline, c.y) << c.label;
    // Some cases expect the home position, which a command that was merely passed over would also
    // give; the empty skip list rules that out.
    EXPECT_EQ(p.skipped.total(), 0) << c.label;
  }
}

TEST(PclPrinter, CharactersComeFromTheSelectedSymbolSetAndFont) {
  // The same letter é is reached through code C5 in set 8U and E9 in set 0N. The last two bytes
  // are the payload of ESC &p2X, where 0D prints as a note sign because control codes lose their
  // effect there.
  auto p = bvtest::pcl(kEsc + "(10U\xC4\xB3\x10" + kEsc + "(8U\xC5" + kEsc + "(0N\xE9" + kEsc +
                       "(10U" + kEsc + "&p2X\x10\x0D");
  ASSERT_EQ(p.pages.size(), 1u);
  std::u32string codes;
  for (const auto& g : p.pages[0].glyphs) codes += g.code;
  EXPECT_EQ(codes, U"─│►éé►♪");
  // Transparent data moves on like text and does not return the carriage.
  EXPECT_DOUBLE_EQ(p.pages[0].glyphs.back().x, kLeft + 6 * dots(30));

  // Selecting a secondary font does not switch to it, so B still prints in the primary one. Only
  // the shift-out byte 0E before C changes over, and the shift-in byte 0F before D changes back.
  p = bvtest::pcl(kEsc + "(s1p14v3b1s4148TA" + kEsc + ")s16.67HB\x0E" "C\x0F" "D");
  const auto& g = p.pages[0].glyphs;
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[0].style, (FontStyle{FaceFamily::Sans, true, true}));
  EXPECT_FALSE(g[0].fixed_pitch);
  // A point is 7200 / 72 = 100 units, so 14 points are 1400.
  EXPECT_DOUBLE_EQ(g[0].em, 14 * 100);
  EXPECT_EQ(g[2].style, FontStyle{});  // the secondary font: Courier at 16.67 pitch
  // The pitch is no whole number of units (about 431.9), hence the tolerance.
  EXPECT_NEAR(g[2].advance, 7200 / 16.67, 1e-9);
  EXPECT_EQ(g[3].style, (FontStyle{FaceFamily::Sans, true, true}));
}

TEST(PclPrinter, PagesComeOutAtFormFeedsResetsAndTheEnd) {
  struct Case {
    const char* label;
    std::string stream;
    std::size_t pages;
  } cases[] = {
      {"nothing", kEsc + "E" + kEsc + "E", 0},
      {"a form feed", "A\f", 1},
      {"a second form feed gives a blank page", "A\f\f", 2},
      {"a reset ejects only a marked page", kEsc + "EA" + kEsc + "E", 1},
      {"what is left at the end", "A", 1},
      {"copies", kEsc + "&l3XA\f", 3},
      {"61 lines of text", "A" + std::string(60, '\n') + "B", 2},
      {"no perforation skip", kEsc + "&l0LA" + std::string(60, '\n') + "B", 1},
      {"an orientation change", "A" + kEsc + "&l1OB", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(bvtest::pcl(c.stream).pages.size(), c.pages) << c.label;

  // The paper size is sent after the orientation and must keep it: the page comes out with A4's
  // long side across.
  auto p = bvtest::pcl(kEsc + "&l1O" + kEsc + "&l26AA");
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_NEAR(p.pages[0].width, 297 * 7200 / 25.4, 1e-6);  // A4 across
  // In this layout the logical page starts 59 dots in, not the 75 of letter portrait.
  EXPECT_DOUBLE_EQ(p.pages[0].glyphs[0].x, 59 * 24);
}

// The a and b parameters give the size in dots, h and v in decipoints, and the value before P
// picks the kind of fill. The g parameter is a percentage for shading but a pattern number for
// hatching.
TEST(PclPrinter, RectanglesAreFilledAtTheCursor) {
  const std::string at = kEsc + "*p300x300Y";
  struct Case {
    const char* label;
    std::string stream;
    Fill fill;
    // The share of dots inked, which is not the percentage asked for: 20 percent gives 0.15. At
    // 100 percent the fill itself turns into Black.
    double ink;
    double width, height;
  } cases[] = {
      {"black, in dots", at + kEsc + "*c600a30b0P", Fill::Black, 1, dots(600), dots(30)},
      {"in decipoints", at + kEsc + "*c720h72V" + kEsc + "*c0P", Fill::Black, 1, decipoints(720), decipoints(72)},
      {"white", at + kEsc + "*c10a10b1P", Fill::White, 1, dots(10), dots(10)},
      {"shaded 20 percent", at + kEsc + "*c10a10b20g2P", Fill::Grey, 0.15, dots(10), dots(10)},
      {"shaded 100 percent is black", at + kEsc + "*c10a10b100g2P", Fill::Black, 1, dots(10), dots(10)},
      {"cross-hatched", at + kEsc + "*c10a10b3g3P", Fill::CrossHatch, 1, dots(10), dots(10)},
  };
  for (const Case& c : cases) {
    auto p = bvtest::pcl(c.stream);
    ASSERT_EQ(p.pages.size(), 1u) << c.label;
    // One fill command must leave exactly one mark, even when it is white.
    ASSERT_EQ(p.pages[0].rects.size(), 1u) << c.label;
    const RectMark& r = p.pages[0].rects[0];
    EXPECT_EQ(r.fill, c.fill) << c.label;
    EXPECT_DOUBLE_EQ(r.ink, c.ink) << c.label;
    EXPECT_DOUBLE_EQ(r.x, kLeft + dots(300)) << c.label;
    EXPECT_DOUBLE_EQ(r.y, kTop + dots(300)) << c.label;
    EXPECT_DOUBLE_EQ(r.width, c.width) << c.label;
    EXPECT_DOUBLE_EQ(r.height, c.height) << c.label;
  }
  // Checked apart from the table because Case has no column for the hatch direction.
  EXPECT_EQ(bvtest::pcl(at + kEsc + "*c10a10b3g3P").pages[0].rects[0].hatch, Hatch::Rising);
}

// PackBits: 02 copies the next three bytes, FE repeats AA 257 - 254 = 3 times, 80 does nothing.
// Delta row: the top three bits hold the count less one and the low five the offset, so 20
// replaces two bytes at once and 01 skips one byte and replaces one. An offset of 31 adds the next
// byte: 1F 02 reaches index 33, while 5F 10 reaches 47, beyond a two-byte row, and changes
// nothing.
TEST(PclRaster, DecodesEachCompressionMethod) {
  struct Case {
    const char* label;
    int method;
    // The seed is the row above and also fixes the decoded row's length. Data holding a NUL is
    // built with an explicit length, as a plain literal would end there.
    std::string seed, data, expected;
  } cases[] = {
      {"unencoded, short", 0, "\x11\x11\x11", "\xF0\x0F", std::string("\xF0\x0F\x00", 3)},
      {"run-length", 1, "\x11\x11\x11\x11\x11", std::string("\x02\xAA\x00\x55", 4), std::string("\xAA\xAA\xAA\x55\x00", 5)},
      {"PackBits", 2, std::string(7, '\x11'), std::string("\x02\x01\x02\x03\xFE\xAA\x80", 7),
       std::string("\x01\x02\x03\xAA\xAA\xAA\x00", 7)},
      {"delta row", 3, "\x11\x11\x11\x11\x11", "\x20\xAA\xBB\x01\xCC", "\xAA\xBB\x11\xCC\x11"},
      {"delta row, long offset", 3, std::string(40, '\x11'), std::string("\x1F\x02\x77", 3),
       std::string(33, '\x11') + "\x77" + std::string(6, '\x11')},
      {"delta row past the end", 3, "\x11\x11", "\x5F\x10\x01\x02\x03", "\x11\x11"},
  };
  for (const Case& c : cases) {
    // The row is input and output at once: it goes in as the seed and comes back decoded, with its
    // size unchanged.
    std::vector<std::uint8_t> row(c.seed.begin(), c.seed.end());
    ASSERT_TRUE(decode_raster_row(c.method, c.data, row)) << c.label;
    EXPECT_EQ(std::string(row.begin(), row.end()), c.expected) << c.label;
  }
  std::vector<std::uint8_t> row(2);
  // A method the decoder does not handle is reported by the return value.
  EXPECT_FALSE(decode_raster_row(5, "", row));
}

TEST(PclRaster, RowsArePlacedDownFromTheCursorAtTheirResolution) {
  // Four rows result: FF, its repeat from an empty delta row, a blank one from ESC *b1Y, and 01.
  // The last has only its eighth dot set, so it lies 7 dots right and 3 rows down.
  auto p = bvtest::pcl(kEsc + "*t150R" + kEsc + "*p150x150Y" + kEsc + "*r1A" + kEsc + "*b0m1W\xFF" + kEsc + "*b3m0W" +
                       kEsc + "*b1Y" + kEsc + "*b0m1W\x01" + kEsc + "*rBZ");
  ASSERT_EQ(p.pages.size(), 1u);
  const Page& page = p.pages[0];
  const auto strokes = bvtest::strokes(page);
  ASSERT_EQ(strokes.size(), 2u);  // the y offset leaves a row blank
  // Eight dots of 1/150 inch, in two rows: the delta row repeats its seed.
  EXPECT_DOUBLE_EQ(strokes[0].x, kLeft + dots(150));
  EXPECT_DOUBLE_EQ(strokes[0].y, kTop + dots(150));
  // A dot at 150 per inch is 7200 / 150 = 48 units wide.
  EXPECT_DOUBLE_EQ(strokes[0].width, 8 * 48);
  EXPECT_DOUBLE_EQ(strokes[0].height, 2 * 48);
  EXPECT_DOUBLE_EQ(strokes[1].x, kLeft + dots(150) + 7 * 48);
  EXPECT_DOUBLE_EQ(strokes[1].y, kTop + dots(150) + 3 * 48);
  // The cursor moved down one raster row per row and gap.
  EXPECT_DOUBLE_EQ(page.glyphs.back().baseline, kTop + dots(150) + 4 * 48);
}

// The 2000 bytes would make 16000 dots, but 8 inches at 300 dots per inch hold 2400. The declared
// width of 99999 must not widen that either.
TEST(PclRaster, ARowIsNoWiderThanThePageWhateverTheStreamClaims) {
  const std::string huge = std::string(2000, '\xFF');
  auto p = bvtest::pcl(kEsc + "*t300R" + kEsc + "*r99999S" + kEsc + "*r0A" + kEsc + "*b2000W" + huge + kEsc +
                       "*b60000W" + kEsc + "*rB");
  ASSERT_EQ(p.pages.size(), 1u);
  // The second row takes the rest of the stream as its data.
  const auto strokes = bvtest::strokes(p.pages[0]);
  // Only a lower bound, since the second row may add strokes of its own from the bytes it
  // swallowed.
  ASSERT_GE(strokes.size(), 1u);
  EXPECT_DOUBLE_EQ(strokes[0].x, kLeft);
  EXPECT_DOUBLE_EQ(strokes[0].width, inches(8));  // the logical page's width
  EXPECT_DOUBLE_EQ(strokes[0].height, dots(1));
  for (const auto& stroke : strokes) EXPECT_LE(stroke.x + stroke.width, kLeft + inches(8));
}

// A soft font of the LaserJet bitmap format: a 64-byte header and one
// descriptor plus bitmap per character.
std::string word(int w) { return {static_cast<char>((w >> 8) & 0xFF), static_cast<char>(w & 0xFF)}; }
// The fields written take 20 bytes, high byte first, and the rest is zero. Callers announce the
// header with a fixed ESC )s64W, so the length must stay 64 or the reader would cut the stream in
// the wrong place.
std::string font_header(bool proportional) {
  std::string h = word(64) + std::string("\x00\x01\x00\x00", 4) + word(40) + word(30) + word(50) +
                  std::string(1, '\0') + std::string(1, proportional ? '\1' : '\0') + word(341) + word(120) + word(200);
  h.resize(64, '\0');
  return h;
}
// Builds a 16-byte descriptor followed by the bitmap. Offsets and sizes are in dots, with top
// measured up from the baseline, but delta, the advance, is in quarter dots. A cls of 1 means
// plain rows padded to whole bytes, 2 means run-length compressed rows.
std::string character(int left, int top, int width, int height, int delta, const std::string& bits, int cls = 1) {
  return std::string("\x04\x00\x0E", 3) + static_cast<char>(cls) + std::string(2, '\0') + word(left) + word(top) +
         word(width) + word(height) + word(delta) + bits;
}
// Sets the font ID and the character code first, because the data command that follows carries
// neither. The length is counted from the data, so a block that holds escape bytes is still read
// whole.
std::string download(int id, int code, const std::string& data) {
  return kEsc + "*c" + std::to_string(id) + "d" + std::to_string(code) + "E" + kEsc + "(s" +
         std::to_string(data.size()) + "W" + data;
}

TEST(PclSoftFonts, DownloadedCharactersAreDrawnAsSent) {
  // A is 10 dots wide, so each row takes two bytes: FF C0 sets all ten, 80 40 only the first and
  // the tenth.
  const std::string font = kEsc + "*c88D" + kEsc + ")s64W" + font_header(false) +
                           download(88, 'A', character(2, 20, 10, 3, 0, "\xFF\xC0\x80\x40\xFF\xC0")) +
                           download(88, 'B', character(0, 2, 8, 2, 0, std::string("\x01\x02\x04\x02", 4), 2));
  // The A, B and A of font 88 become dots on the page; only the C, in a resident font, leaves a
  // glyph mark.
  auto p = bvtest::pcl(font + kEsc + "(88XABA" + kEsc + "(3@C");
  ASSERT_EQ(p.pages.size(), 1u);
  const Page& page = p.pages[0];
  // A sits 2 dots right of the cursor, its top 20 dots above the baseline.
  EXPECT_EQ(bvtest::picture(page, kLeft, kHome - dots(21), 14, 5, dots(1)),
            "............../..##########../..#........#../..##########../..............");
  // Compressed: one row repeated once, 2 blank, 4 set, 2 blank; a
  // fixed-pitch soft font moves on by its pitch (120 quarter dots).
  EXPECT_EQ(bvtest::picture(page, kLeft + dots(30), kHome - dots(3), 8, 4, dots(1)),
            "......../..####../..####../........");
  // The second A, two pitches on, shows that printing B in between left the stored bitmap of A
  // unchanged.
  EXPECT_EQ(bvtest::picture(page, kLeft + dots(60), kHome - dots(21), 14, 2, dots(1)),
            "............../..##########..");
  // Back to a resident font by attributes.
  ASSERT_EQ(page.glyphs.size(), 1u);
  // Three soft characters of 30 dots each came before it.
  EXPECT_DOUBLE_EQ(page.glyphs[0].x, kLeft + dots(90));
}

TEST(PclSoftFonts, AResetKeepsOnlyPermanentFonts) {
  // The font is proportional, so the 40 quarter dots given for A decide the advance, not the
  // header's pitch.
  const std::string font = kEsc + "*c7D" + kEsc + ")s64W" + font_header(true) +
                           download(7, 'A', character(0, 10, 8, 1, 40, "\xFF"));
  // The reset has removed font 7, so selecting it is passed over and A prints in a resident font:
  // a page exists, but without dots.
  auto temporary = bvtest::pcl(font + kEsc + "E" + kEsc + "(7XA");
  EXPECT_TRUE(temporary.pages[0].dots.blank());
  EXPECT_EQ(temporary.skipped.entries().at("ESC (#X").count, 1);
  // ESC *c5F acts on the font ID set last, here 7, and has to come before the reset to save the
  // font.
  auto permanent = bvtest::pcl(font + kEsc + "*c5F" + kEsc + "E" + kEsc + "(7XAA");
  // Proportional: the character's own advance, 40 quarter dots.
  EXPECT_EQ(bvtest::picture(permanent.pages[0], kLeft, kHome - dots(10), 20, 1, dots(1)), "########..########..");
}

// A 16 by 2 character needs four bytes of bitmap. The first block brings AA BB, the top row, and
// the second brings CC DD.
TEST(PclSoftFonts, ContinuationBlocksCompleteACharacter) {
  const std::string head = character(0, 4, 16, 2, 0, "\xAA\xBB");
  // The second byte is 1 where a first block has 0, which marks the data as a continuation. These
  // two bytes count in the length of 4.
  const std::string rest = std::string("\x04\x01", 2) + "\xCC\xDD";
  auto p = bvtest::pcl(kEsc + "*c1D" + kEsc + ")s64W" + font_header(false) + download(1, 'Q', head) + kEsc +
                       "(s4W" + rest + kEsc + "(1XQ");
  EXPECT_EQ(bvtest::picture(p.pages[0], kLeft, kHome - dots(4), 16, 2, dots(1)),
            "#.#.#.#.#.###.##/##..##..##.###.#");
}

TEST(PclPrinter, UnknownCommandsArePassedOverAndCounted) {
  // The three data bytes are themselves escapes and would start new commands if the unknown ESC
  // (f#W did not take them along. The number 99999999999 is beyond 32 bits and must not wrap round
  // to a valid symbol set.
  auto p = bvtest::pcl(kEsc + "*v1N" + kEsc + "(f3W\x1B\x1B\x1B" + kEsc + "&l2S" + kEsc + "%0BIN;SP1;PD;" + kEsc +
                       "%0A" + kEsc + "*v1n1O" + kEsc + "(99999999999U" + kEsc + "(-2UZ");
  ASSERT_EQ(p.pages.size(), 1u);
  ASSERT_EQ(p.pages[0].glyphs.size(), 1u);
  EXPECT_DOUBLE_EQ(p.pages[0].glyphs[0].x, kLeft);
  // Counted under one name for both forms, the separate ESC *v1N and the first half of the
  // combined ESC *v1n1O.
  EXPECT_EQ(p.skipped.entries().at("ESC *v#N").count, 2);
  EXPECT_EQ(p.skipped.entries().at("ESC *v#O").count, 1);
  EXPECT_EQ(p.skipped.entries().at("ESC (f#W").count, 1);
  EXPECT_EQ(p.skipped.entries().at("ESC %#B (HP-GL/2)").count, 1);
  EXPECT_EQ(p.skipped.entries().at("ESC (#U").count, 2);  // no symbol set has such a number
  EXPECT_EQ(p.pages[0].glyphs[0].code, U'Z');
  // The entries above add up to 2 + 1 + 1 + 1 + 2 = 7, so ESC &l2S and ESC %0A are not counted as
  // skipped.
  EXPECT_EQ(p.skipped.total(), 7);
}

// Widths are summed, so the test holds whether the underline is one rectangle or one per
// character. C comes after the underline is turned off and must add nothing.
TEST(PclPrinter, UnderlineRunsUnderTextAndSpaces) {
  auto p = bvtest::pcl(kEsc + "&d0DA B" + kEsc + "&d@C");
  double covered = 0;
  for (const auto& r : p.pages[0].rects) {
    EXPECT_DOUBLE_EQ(r.y, kHome + dots(5));
    covered += r.width;
  }
  EXPECT_DOUBLE_EQ(covered, 3 * dots(30));
}

}  // namespace

namespace {

// In ESC &f#y#X the y value is the macro's ID and the X value the action: 0 starts a definition, 1
// ends it, 2 and 3 run it, 4 makes it an overlay.
TEST(PclMacros, AreKeptAndPlayedAgainAndOverlaidOnEveryPage) {
  // Macro 5 prints an X at column 10; macro 6 executes macro 5.
  const std::string define = kEsc + "&f5y0X" + kEsc + "&a10CX" + kEsc + "&f1X" + kEsc + "&f6y0X" + kEsc + "&f5y2X" +
                             kEsc + "&f1X";
  // The first X comes from macro 5 directly, the second through macro 6, which runs macro 5 from
  // inside.
  auto p = bvtest::pcl(define + "A" + kEsc + "&f5y2X" + kEsc + "&f6y3X");
  ASSERT_EQ(p.pages.size(), 1u);
  std::u32string codes;
  for (const auto& g : p.pages[0].glyphs) codes += g.code;
  EXPECT_EQ(codes, U"AXX");  // the definitions print nothing
  // Column 10 at 30 dots a column, wherever the A before it left the cursor.
  EXPECT_DOUBLE_EQ(p.pages[0].glyphs[1].x, kLeft + dots(300));

  // An overlay is drawn on every page as it is ejected; a reset removes a
  // temporary one.
  p = bvtest::pcl(define + kEsc + "&f5y4XA\fB\f" + kEsc + "EC\f");
  ASSERT_EQ(p.pages.size(), 3u);
  EXPECT_EQ(p.pages[0].glyphs.size(), 2u);
  EXPECT_EQ(p.pages[1].glyphs.size(), 2u);
  EXPECT_EQ(p.pages[2].glyphs.size(), 1u);

  // A macro that runs itself stops two deep; an unknown ID is passed over.
  p = bvtest::pcl(kEsc + "&f7y0XZ" + kEsc + "&f7y2X" + kEsc + "&f1X" + kEsc + "&f7y2X" + kEsc + "&f9y2X");
  // One Z from the outer run and one from the run nested in it.
  EXPECT_EQ(p.pages[0].glyphs.size(), 2u);
  // One refusal is the third level of macro 7, the other is the unknown ID 9.
  EXPECT_EQ(p.skipped.entries().at("ESC &f#X").count, 2);
}

}  // namespace

namespace {

TEST(PclSoftFonts, ALargeCharacterPrintedOverAndOverCostsThePageItsSizeNotItsCopies) {
  // 4096 x 4096 dots, all set (compressed: 16 lines of 256 alike rows, each
  // runs of 255 set dots), 2 MB a copy as a bitmap of its own.
  std::string line(1, '\xFF');
  // Runs alternate between clear and set dots, beginning with clear, so a clear run of zero stands
  // before each set run. Sixteen runs of 255 make 4080 dots, and the 16 added below complete 4096.
  // The leading FF repeats the row 255 times, giving 256 alike.
  for (int run = 0; run < 16; ++run) line += std::string("\x00\xFF", 2);
  line += std::string("\x00\x10", 2);
  std::string bits;
  for (int copy = 0; copy < 16; ++copy) bits += line;
  // W has exactly the largest width taken, while V is a single dot wider.
  const std::string font = kEsc + "*c3D" + kEsc + ")s64W" + font_header(false) +
                           download(3, 'W', character(0, 0, 4096, 4096, 0, bits, 2)) +
                           download(3, 'V', character(0, 0, 4097, 1, 0, ""));
  // The pitch is 30 dots, so the 40 copies overlap almost entirely and run off the sheet.
  auto p = bvtest::pcl(font + kEsc + "(3X" + std::string(40, 'W') + "V");
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(p.pages[0].dropped, 0);
  EXPECT_TRUE(bvtest::dot_at(p.pages[0], kLeft + inches(7.9), kHome + inches(5)));
  // The whole sheet at 600 dots per inch is 4.2 MB.
  EXPECT_LT(p.pages[0].held_bytes(), 5u << 20);
  EXPECT_EQ(p.skipped.entries().at("ESC (s#W").count, 1);  // a character wider than 4096 dots is refused
}

}  // namespace
