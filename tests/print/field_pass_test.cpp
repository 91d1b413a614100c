/*
 * Drives the field pass row by row and checks the bytes it sends for the form's fields. A field
 * starts in its own row if the strip and its flags allow it, sends one wrapped line per call, and
 * keeps its position in progress until the value is used up. That position outlives a row and even
 * a strip, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include "tests/print/pass_fixture.h"

namespace bv::print {
namespace {

using bvtest::PassFixture;

// "<7>", blanks to the column, the line, CR, "</7>".
std::string field_line(int blanks_before, const std::string& line) {
  return "<7>" + std::string(static_cast<std::size_t>(blanks_before), ' ') + line + "\r</7>";
}

// The value is stored apart from the field record, so both must be set. The default flag 1 is the
// bit that marks a field as printed.
void put_field(PassFixture& f, int j, int row, int column, int width, const Bytes& value, int flags = 1) {
  Field& field = f.form.field(j);
  field = Field{.row = row, .column = column, .flags = flags, .kind = 1, .lines = 1, .width = width};
  f.form.value(j) = value;
}

TEST(FieldPass, WrapsByCharacterCount) {
  struct Case {
    const char* what;
    int width;
    int flags;
    Bytes value;
    std::vector<std::string> lines;  // rows 2, 3, 4
  };
  // A line is cut after the last break byte that fits: at width 10, "ABC DEFGHIJKL" gives "ABC "
  // and then nine letters. Flags 5 add right alignment to the printed bit, so "42" at width 8 gets
  // six blanks and "AB ", with its own blank kept, gets three.
  const Case cases[] = {
      {"no break byte: cut at the width", 10, 1, "ABCDEFGHIJKLMNOP", {"ABCDEFGHIJ", "KLMNOP", ""}},
      {"the blank ends the line", 10, 1, "ABC DEFGHIJKL", {"ABC ", "DEFGHIJKL", ""}},
      {"right-aligned", 8, 5, "42", {"      42", "", ""}},
      {"each break byte ends its line", 4, 1, "A*B+C/D-E=F:", {"A*B+", "C/D-", "E=F:"}},
      {"a break byte at the line start does not count", 4, 1, "-ABCDE", {"-ABC", "DE", ""}},
      {"right-aligned wrapped lines", 6, 5, "AB CDEFGHI", {"   AB ", "CDEFGH", "     I"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PassFixture f;
    put_field(f, 3, 2, 5, c.width, c.value, c.flags);
    EXPECT_SENDS(std::string(), f.fields(1));
    for (int r = 2; r <= 4; ++r) {
      const std::string& line = c.lines[static_cast<std::size_t>(r - 2)];
      // Called once into a variable, since each call moves the field on to its next line.
      const std::string out = f.fields(r);
      EXPECT_BYTES_EQ(line.empty() ? std::string() : field_line(4, line), out);
    }
    // Position 0 means that no part of the value is pending.
    EXPECT_EQ(f.progress.field.at(3), 0);
  }
}

TEST(FieldPass, StartsOnlyPrintedFieldsInTheStrip) {
  struct Case {
    const char* what;
    int column;
    int flags;
    int kind;
    Bytes value;
    bool starts;
  };
  const Case cases[] = {
      {"in the strip", 80, 1, 1, "X", true},
      {"one column past the strip", 120, 1, 1, "X", true},
      {"two columns past the strip", 121, 1, 1, "X", false},
      {"left of the strip", 79, 1, 1, "X", false},
      {"flag bit 0 clear", 90, 4, 1, "X", false},
      {"kind 0", 90, 1, 0, "X", false},
      {"empty value", 90, 1, 1, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PassFixture f;
    // The strip covers columns 80 to 119, yet a field in column 120 still starts, behind 40
    // blanks.
    f.strip = {80, 40, 2, 2};
    put_field(f, 1, 7, c.column, 5, c.value, c.flags);
    f.form.field(1).kind = c.kind;
    // The blanks are computed only for fields that start, so column 79 never yields a negative
    // count.
    EXPECT_SENDS(c.starts ? field_line(c.column - 80, c.value) : std::string(), f.fields(7));
  }
}

TEST(FieldPass, ZeroWidthAndFarColumnsStayInRange) {
  PassFixture f;
  f.strip = {1, 170, 1, 1};
  put_field(f, 1, 1, 1, 0, "never");              // width 0 is no field
  // Column 171 is one past the strip of 170 and so still starts. Its 255 characters go out uncut.
  put_field(f, 2, 1, 171, 255, Bytes(255, 'x'));  // past the last column, huge width
  put_field(f, 200, 300, 1, 10, "row 300");      // a row beyond the grid
  EXPECT_SENDS(field_line(170, Bytes(255, 'x')), f.fields(1));
  EXPECT_SENDS(field_line(0, "row 300"), f.fields(300));
  EXPECT_EQ(f.progress.field.at(1), 0);
}

TEST(FieldPass, AnUnfinishedFieldCarriesOverToTheNextStrip) {
  PassFixture f;
  put_field(f, 1, 3, 70, 10, "ABCDEFGHIJKLMNOP");
  // Ten of the sixteen characters fit the first line, so "KLMNOP" is still pending when the strip
  // changes.
  f.strip = {1, 79, 1, 2};
  EXPECT_SENDS(field_line(69, "ABCDEFGHIJ"), f.fields(3));
  // The next strip begins at column 80: the rest goes to its first row, at
  // its left margin.
  f.strip = {80, 79, 2, 2};
  EXPECT_SENDS(field_line(0, "KLMNOP"), f.fields(1));
}

TEST(FieldPass, LinesGoThroughTheDotMatrixTranslationOnBothPaths) {
  PassFixture f(bvtest::readable_driver().national_type(3));
  put_field(f, 1, 1, 1, 10, "\x81");
  // Letter 81h becomes ESC R 2, a closing brace and ESC R 0, which switches the national set back.
  // The final 00h is appended separately because a literal would end there.
  const std::string expected = field_line(0, "\x1BR\x02\x7D\x1BR" + std::string(1, '\0'));
  EXPECT_SENDS(expected, f.fields(1, PrintPath::Character));
  // The field is set up again because its first value has been used up.
  put_field(f, 1, 2, 1, 10, "\x81");
  EXPECT_SENDS(expected, f.fields(2, PrintPath::DotMatrix));
}

TEST(FieldPass, KindSevenSendsEscBangOncePerRow) {
  PassFixture f(bvtest::readable_driver(7));
  put_field(f, 1, 1, 1, 10, "A");
  put_field(f, 2, 1, 5, 10, "B");
  // Two fields share the row but only one ESC "!" is sent, before the first, and the toggle is
  // left on.
  EXPECT_SENDS("\x1B!" + field_line(0, "A") + field_line(4, "B"), f.fields(1, PrintPath::DotMatrix));
  EXPECT_TRUE(f.progress.kind7.on());
  f.progress.kind7 = Kind7Toggle{};  // the row composition sends ESC "!" again and turns it off
  put_field(f, 3, 2, 1, 10, "C");
  EXPECT_SENDS("\x1B!" + field_line(0, "C"), f.fields(2, PrintPath::DotMatrix));
  put_field(f, 4, 3, 1, 10, "D");
  f.progress.kind7 = Kind7Toggle{};
  // On the character path even a kind 7 driver sends no ESC "!", and the toggle stays off.
  EXPECT_SENDS(field_line(0, "D"), f.fields(3, PrintPath::Character));
  EXPECT_FALSE(f.progress.kind7.on());
}

}  // namespace
}  // namespace bv::print
