// The glyph cells of the bit-image graphics and the commands around them.
#include "print/job/dot_glyphs.h"

#include <gtest/gtest.h>

#include "common/char_tables.h"
#include "tests/support/test_support.h"

namespace bv::print {
namespace {

// Takes ints because codes above 7Fh would be narrowing errors in a braced list of signed chars.
// Appending one char at a time also keeps 00h bytes, at which a plain literal would end.
Bytes row(std::initializer_list<int> codes) {
  Bytes s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

// The test framework creates a new fixture object for each test, so each one builds its own glyph
// table.
class DotGlyphsTest : public ::testing::Test {
 protected:
  const DotGlyphs glyphs = build_dot_glyphs();
};

TEST_F(DotGlyphsTest, EveryCodeHasTwelveColumnsPerPass) {
  for (std::size_t c = 0; c < 256; ++c) {
    EXPECT_EQ(glyphs.pass1[c].size(), 12u) << "code " << c;
    EXPECT_EQ(glyphs.pass2[c].size(), 12u) << "code " << c;
    // A cell is 12 dot rows high: pass 1 carries rows 1 to 8 and pass 2 rows 9 to 12 in its high
    // four bits. A low bit set here would print into the row below.
    for (char b : glyphs.pass2[c])
      EXPECT_EQ(static_cast<std::uint8_t>(b) & 0x0F, 0) << "code " << c << ": dot rows 13..16";
  }
}

TEST_F(DotGlyphsTest, Cells) {
  struct Case {
    int code;
    Bytes pass1, pass2;
  };
  const Bytes zeros(12, '\0');
  // Each byte is one dot column with its top dot in bit 7, so 08h for code 196 is a horizontal
  // line in dot row 5. Code 179 sets only the seventh of the twelve columns, with FFh then F0h,
  // which joins both passes into one unbroken vertical line.
  for (const Case& c : {
           Case{196, Bytes(12, '\x08'), zeros},
           Case{219, Bytes(12, '\xFF'), Bytes(12, '\xF0')},
           Case{32, zeros, zeros},
           Case{65, zeros, zeros},
           Case{0, zeros, zeros},
           Case{255, zeros, zeros},
           Case{18, row({0, 0, 0, 0x10, 0x30, 0x70, 0xFF, 0x70, 0x30, 0x10, 0, 0}),
                row({0, 0, 0, 0x80, 0xC0, 0xE0, 0xF0, 0xE0, 0xC0, 0x80, 0, 0})},
           Case{179, zeros.substr(0, 6) + row({0xFF}) + zeros.substr(0, 5),
                zeros.substr(0, 6) + row({0xF0}) + zeros.substr(0, 5)},
       }) {
    EXPECT_BYTES_EQ(c.pass1, glyphs.pass1[static_cast<std::size_t>(c.code)]) << "code " << c.code;
    EXPECT_BYTES_EQ(c.pass2, glyphs.pass2[static_cast<std::size_t>(c.code)]) << "code " << c.code;
  }
}

// Every graphic character of a row has a cell with dots, and nothing else has.
TEST_F(DotGlyphsTest, CellsWithDotsAreExactlyTheGraphicCharacters) {
  const CharTables tables = build_filters();
  const Bytes zeros(12, '\0');
  for (std::size_t c = 0; c < 256; ++c) {
    // Dots in either pass are enough to count.
    const bool has_dots = glyphs.pass1[c] != zeros || glyphs.pass2[c] != zeros;
    // The glyphs and the graphics filter are built separately and must agree: a character that
    // passes the filter without dots would vanish from the image.
    EXPECT_EQ(has_dots, tables.in_graphics_list(static_cast<std::uint8_t>(c))) << "code " << c;
  }
}

TEST(BitImageHeader, CountsTwelveColumnsPerGridColumn) {
  // The count is sent low byte first: 5 * 12 = 60 is 3Ch 00h, 170 * 12 = 2040 is F8h 07h, and 64 *
  // 12 = 768 is 00h 03h, where the zero comes before the significant byte.
  EXPECT_BYTES_EQ(row({0x1B, 'L', 0x3C, 0x00}), bit_image_header(5));
  EXPECT_BYTES_EQ(row({0x1B, 'L', 0xF8, 0x07}), bit_image_header(170));
  EXPECT_BYTES_EQ(row({0x1B, 'L', 0x0C, 0x00}), bit_image_header(1));
  EXPECT_BYTES_EQ(row({0x1B, 'L', 0x00, 0x03}), bit_image_header(64));
}

TEST(DotSpacing, CommandsPerKind) {
  struct Case {
    int kind;
    Bytes normal, pass1, pass2;
  };
  const Bytes ibm = "\x1B\x32";
  // The two passes together must advance the paper by one normal line: 8 + 4 = 12, 20 + 10 = 30,
  // 24 + 12 = 36. Otherwise rows with an image would drift from rows without one. Kind 8 needs ESC
  // 2 after each setting, and kind 3 has no spacing commands.
  for (const Case& c : {
           Case{4, "\x1B" "A\x0C", "\x1B" "A\x08", "\x1B" "A\x04"},
           Case{5, "\x1B" "3\x1E", "\x1B" "3\x14", "\x1B" "3\x0A"},
           Case{7, "\x1B" "3\x1E", "\x1B" "3\x14", "\x1B" "3\x0A"},
           Case{6, "\x1B" "3\x24", "\x1B" "3\x18", "\x1B" "3\x0C"},
           Case{8, "\x1B" "A\x0C" + ibm, "\x1B" "A\x08" + ibm, "\x1B" "A\x04" + ibm},
           Case{3, "", "", ""},
       }) {
    const DotSpacing s = dot_spacing(static_cast<PrinterKind>(c.kind));
    EXPECT_BYTES_EQ(c.normal, s.normal) << "kind " << c.kind;
    EXPECT_BYTES_EQ(c.pass1, s.before_pass1) << "kind " << c.kind;
    EXPECT_BYTES_EQ(c.pass2, s.before_pass2) << "kind " << c.kind;
  }
}

}  // namespace
}  // namespace bv::print
